#pragma once
// The GPU copy of one terrain's data: a vertex grid cut into square chunks, each culled and
// given its level of detail on its own, and the weight map as a texture. The data announces its
// edits; only the rectangle they touched is rebuilt and sent again, so a dig stamp costs the
// same on any size of map.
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

  // Sends what was edited since the last call.
  void Refresh(const TerrainData& data);

  // Levels of detail: level l draws every 2^l-th sample.
  static constexpr int kLods = 4;
  struct Chunk {
    GLsizei first[kLods], count[kLods];  // in the index buffer
    int x0, z0, x1, z1;                  // sample range
    Vector3 lo, hi;                      // bounds, relative to the terrain's corner
    GLint baseVertex = 0;                // the chunk's indices count from here
    bool onlyFirstLayer = true;          // no weight of any other layer reaches the chunk
  };
  const std::vector<Chunk>& chunks() const { return chunks_; }
  // With the mesh bound.
  void DrawChunk(const Chunk& c, int lod) const;
  void Bind() const { glBindVertexArray(vao_); }
  GLuint weights() const { return weights_; }
  Vector3 size() const { return size_; }
  float spacing() const { return size_.x / static_cast<float>(n_ - 1); }

 private:
  // Samples x0..x1, z0..z1 (inclusive) edited and not yet sent; empty when x0 > x1.
  struct Rect {
    int x0 = 1, z0 = 1, x1 = 0, z1 = 0;
    bool empty() const { return x0 > x1; }
    void Add(const TerrainEdit& e) {
      Rect r{e.xBase, e.zBase, e.xBase + e.width - 1, e.zBase + e.height - 1};
      if (empty()) *this = r;
      else *this = {std::min(x0, r.x0), std::min(z0, r.z0), std::max(x1, r.x1), std::max(z1, r.z1)};
    }
  };
  // Makes the vertices of r and sends them to the buffer, surface and skirt copy.
  void Send(const TerrainData& d, const Rect& r);
  void UpdateBounds(const TerrainData& d, const Rect& r);
  void UploadWeights(const TerrainData& d, const Rect& r);
  // Finds again which chunks the weights in r (weight-map texels) reach only with the first layer.
  void UpdateLayersUsed(const TerrainData& d, const Rect& r);

  std::weak_ptr<TerrainData> data_;
  int listener_ = 0;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, weights_ = 0;
  int n_ = 0;
  Vector3 size_{0};
  float skirt_ = 1;  // how far the skirts hang below the edges
  Rect dirtyHeights_, dirtyWeights_;
  std::vector<Chunk> chunks_;
};

}  // namespace gw
