#pragma once
// Draws the mesh renderers: opaque ones batched by material and mesh (one instanced draw per
// batch), see-through ones back to front, and the shadow casters' depth for the shadow map.
// Casters that have stood still for a while are drawn into the map's still layer once and kept
// there while they and the light's view stay as they are; only the others are drawn each frame.
#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "platform/render/frame_lights.h"
#include "platform/render/lit_shader.h"
#include "platform/render/shader_program.h"
#include "platform/render/view.h"

namespace gw {

class GpuCache;
class GpuMesh;
class Material;
class MeshRenderer;
class ShadowMap;

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Takes this frame's renderers once; the draws below reuse what was collected.
  void Collect(GpuCache& cache);
  void DrawOpaque(const View& view, const FrameLights& lights, GpuCache& cache);
  void DrawTransparent(const View& view, const FrameLights& lights, GpuCache& cache);
  void DrawShadow(ShadowMap& map, const View& lightView);

  // Frames a caster must stand still before it joins the still layer.
  static constexpr int kStillFrames = 30;

 private:
  struct Item {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    const Material* material;
    glm::mat4 model;
    Vector3 centre;
    float radius;
    bool casts;
    bool transparent;
  };
  // Draws `order` (indices into items_) grouped into runs of equal mesh and material.
  void DrawRuns(const std::vector<size_t>& order, ShaderProgram* lit, GpuCache* cache);
  ShaderProgram& PrepareLit(const View& view, const FrameLights& lights);
  void DrawDepth(std::vector<size_t> order, const View& lightView);

  // A caster as the shadow last saw it: where it stood, for how many frames, and whether the
  // still layer holds it there.
  struct Caster {
    const GpuMesh* mesh;
    glm::mat4 model;
    int stillFrames;
    bool inStillLayer;
  };
  std::unordered_map<const MeshRenderer*, Caster> casters_;
  std::unordered_map<const MeshRenderer*, Caster> castersBefore_;
  size_t stillLayerCount_ = 0;  // casters drawn into the still layer
  glm::mat4 stillLayerView_{0};
  int stillLayerAge_ = 0;  // frames since the still layer was drawn

  LitShader lit_;
  ShaderProgram depth_;
  GLuint instances_ = 0;
  std::vector<Item> items_;
  std::vector<glm::mat4> models_;
};

}  // namespace gw
