#pragma once
// The GPU copy of one terrain's data: a vertex grid cut into square chunks, each culled and
// given its level of detail on its own, and the weight map as a texture. The data announces its
// edits; only the rows they touched are sent again.
#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/physics/terrain_data.h"

namespace gw {

class TerrainMesh {
 public:
  explicit TerrainMesh(const std::shared_ptr<TerrainData>& data);
  ~TerrainMesh();
  TerrainMesh(const TerrainMesh&) = delete;
  TerrainMesh& operator=(const TerrainMesh&) = delete;

  // Sends the rows edited since the last call.
  void Refresh(const TerrainData& data);

  // Levels of detail: level l draws every 2^l-th sample.
  static constexpr int kLods = 4;
  struct Chunk {
    GLsizei first[kLods], count[kLods];  // in the index buffer
    int x0, z0, x1, z1;                  // sample range
    Vector3 lo, hi;                      // bounds, relative to the terrain's corner
  };
  const std::vector<Chunk>& chunks() const { return chunks_; }
  void Bind() const { glBindVertexArray(vao_); }
  GLuint weights() const { return weights_; }
  Vector3 size() const { return size_; }
  float spacing() const { return size_.x / static_cast<float>(n_ - 1); }

 private:
  // Rows first..last (inclusive) edited and not yet sent; empty when first > last.
  struct Rows {
    int first = 1, last = 0;
    void Add(int a, int b) {
      if (first > last) first = a, last = b;
      else first = std::min(first, a), last = std::max(last, b);
    }
  };
  void BuildRows(const TerrainData& d, int z0, int z1);
  void UpdateBounds(int z0, int z1);
  void UploadWeights(const TerrainData& d, int row0, int row1);

  std::weak_ptr<TerrainData> data_;
  int listener_ = 0;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, weights_ = 0;
  int n_ = 0;
  Vector3 size_{0};
  float skirt_ = 1;  // how far the skirts hang below the edges
  Rows dirtyHeights_, dirtyWeights_;
  std::vector<float> vertices_;  // position and normal per sample, then the skirt copies
  std::vector<Chunk> chunks_;
};

}  // namespace gw
