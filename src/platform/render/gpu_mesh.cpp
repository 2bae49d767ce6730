/*
 * Turns mesh data into GL buffers and, in the same walk over the vertices, gathers the box from
 * which the culling sphere is found. The constructor records buffers and attribute layout in one
 * vertex array, so drawing needs only that array and the index count. Construction and destruction
 * both need the GL context current.
 */
#include "platform/render/gpu_mesh.h"

#include <algorithm>
#include <vector>

#include "platform/render/primitives.h"

namespace gw {

GpuMesh::GpuMesh(const MeshData& source) {
  // A copy, because the normals are completed in place and the source must stay as it was.
  MeshData mesh = source;
  Primitives::CompleteNormals(mesh);
  std::vector<float> data;
  data.reserve(mesh.vertices.size() * 8);
  Vector3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3& p = mesh.vertices[i];
    data.insert(data.end(), {p.x, p.y, p.z, mesh.normals[i].x, mesh.normals[i].y, mesh.normals[i].z, mesh.uvs[i].x,
                             mesh.uvs[i].y});
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (!mesh.vertices.empty()) {
    // The centre of the box, then the farthest vertex from it: corners (0,0,0) and (2,4,4) give
    // centre (1,2,2) and radius 3. An empty mesh keeps radius 0.
    boundsCentre = (lo + hi) * 0.5f;
    for (const Vector3& p : mesh.vertices) boundsRadius = std::max(boundsRadius, glm::length(p - boundsCentre));
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  indexCount_ = static_cast<GLsizei>(mesh.indices.size());
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
}

void GpuMesh::Draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace gw
