#pragma once
// Draws the terrain renderers, each chunk of each terrain culled against the view; chunks out of
// the shadow map's reach are drawn without its taps. Terrains that share one terrain data share
// its GPU copy.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/frame_lights.h"
#include "platform/render/lit_shader.h"
#include "platform/render/terrain_mesh.h"
#include "platform/render/view.h"

namespace gw {

class GpuCache;

class TerrainPass {
 public:
  TerrainPass();

  // Brings every drawn terrain's GPU copy up to date, once per frame.
  void Collect();
  void Draw(const View& view, const FrameLights& lights, GpuCache& cache);

 private:
  struct Entry {
    std::weak_ptr<TerrainData> source;
    std::unique_ptr<TerrainMesh> mesh;
  };
  LitShader program_;
  std::unordered_map<const TerrainData*, Entry> meshes_;
  struct Near {
    float distance;
    const TerrainMesh::Chunk* chunk;
    bool shadowed;  // within reach of the shadow map
  };
  std::vector<Near> near_;  // this frame's chunks, nearest first
};

}  // namespace gw
