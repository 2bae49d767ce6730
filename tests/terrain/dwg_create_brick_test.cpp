// The brick mesh: 24 vertices in six faces, each with its face's normal and the texture once.
#include "terrain/dwg_create_brick.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "test_world.h"

namespace gw::test {
namespace {

TEST(BrickMesh, BuildsTheSixFacesOfTheBrick) {
  TestWorld w;
  GameObject* go = w.Create("Piece");
  DWGCreateBrick::CreateBrick(go, 2, 4, 6);
  auto* r = go->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  const MeshData& m = *r->mesh;
  ASSERT_EQ(m.vertices.size(), 24u);
  ASSERT_EQ(m.normals.size(), 24u);
  ASSERT_EQ(m.uvs.size(), 24u);
  ASSERT_EQ(m.indices.size(), 36u);
  // Face 1 (left): p7, p4, p0, p3.
  EXPECT_EQ(m.vertices[4], Vector3(-1, 2, -3));
  EXPECT_EQ(m.vertices[5], Vector3(-1, 2, 3));
  EXPECT_EQ(m.vertices[6], Vector3(-1, -2, 3));
  EXPECT_EQ(m.vertices[7], Vector3(-1, -2, -3));
  const Vector3 normals[] = {vec::down, vec::left, vec::forward, vec::back, vec::right, vec::up};
  for (int v = 0; v < 24; ++v) {
    EXPECT_EQ(m.normals[v], normals[v / 4]) << v;
    // Every vertex of a face lies on the side its normal points to.
    EXPECT_GT(glm::dot(m.vertices[v], normals[v / 4]), 0) << v;
  }
  EXPECT_EQ(m.uvs[20], Vector2(1, 1));
  EXPECT_EQ(m.uvs[23], Vector2(1, 0));
  EXPECT_EQ(std::vector<unsigned>(m.indices.begin(), m.indices.begin() + 6), (std::vector<unsigned>{3, 1, 0, 3, 2, 1}));
  EXPECT_EQ(std::vector<unsigned>(m.indices.end() - 6, m.indices.end()),
            (std::vector<unsigned>{23, 21, 20, 23, 22, 21}));
}

}  // namespace
}  // namespace gw::test
