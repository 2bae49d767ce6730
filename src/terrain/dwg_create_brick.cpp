/*
 * CreateBrick centres the box on the piece's origin and builds its faces from one table of eight
 * corners, giving the piece a fresh mesh on each call.
 */
#include "terrain/dwg_create_brick.h"

#include <array>
#include <memory>

#include "platform/mesh_data.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

void DWGCreateBrick::CreateBrick(GameObject* newPiece, float length, float width, float height) {
  const float l = length / 2, w = width / 2, h = height / 2;
  // Corners 0 to 3 ring the bottom and 4 to 7 the top in the same order, so corner k + 4 lies
  // straight above corner k.
  const std::array<Vector3, 8> p{{{-l, -w, h}, {l, -w, h}, {l, -w, -h}, {-l, -w, -h},
                                  {-l, w, h}, {l, w, h}, {l, w, -h}, {-l, w, -h}}};
  struct Face {
    std::array<int, 4> corners;
    Vector3 normal;
  };
  const std::array<Face, 6> faces{{{{0, 1, 2, 3}, vec::down},
                                   {{7, 4, 0, 3}, vec::left},
                                   {{4, 5, 1, 0}, vec::forward},
                                   {{6, 7, 3, 2}, vec::back},
                                   {{5, 6, 2, 1}, vec::right},
                                   {{7, 6, 5, 4}, vec::up}}};
  const std::array<Vector2, 4> uv{{{1, 1}, {0, 1}, {0, 0}, {1, 0}}};

  auto mesh = std::make_shared<MeshData>();
  for (size_t f = 0; f < faces.size(); ++f) {
    for (int k = 0; k < 4; ++k) {
      // Corners are copied for each face because a shared vertex could hold only one normal: 24
      // vertices instead of 8.
      mesh->vertices.push_back(p[faces[f].corners[k]]);
      mesh->normals.push_back(faces[f].normal);
      mesh->uvs.push_back(uv[k]);
    }
    const unsigned b = static_cast<unsigned>(4 * f);
    // Face 2 starts at vertex 8, so its triangles are 11, 9, 8 and 11, 10, 9.
    mesh->indices.insert(mesh->indices.end(), {b + 3, b + 1, b, b + 3, b + 2, b + 1});
  }
  // Our mesh renderer is also the holder of its mesh.
  auto* renderer = newPiece->GetComponent<MeshRenderer>();
  if (!renderer) renderer = newPiece->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
}

}  // namespace gw
