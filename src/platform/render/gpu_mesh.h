#pragma once
// A mesh uploaded for drawing: interleaved position, normal and uv; 32-bit indices.
#include <epoxy/gl.h>

#include "platform/mesh_data.h"

namespace gw {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw() const;
  // The attribute layout without drawing, for passes that add per-instance data.
  void Bind() const { glBindVertexArray(vao_); }
  GLsizei indexCount() const { return indexCount_; }

  // A sphere around the vertices, in the mesh's own space.
  Vector3 boundsCentre{0};
  float boundsRadius = 0;

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace gw
