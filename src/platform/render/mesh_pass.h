#pragma once
// Draws the mesh renderers: opaque ones batched by material and mesh (one instanced draw per
// batch), see-through ones back to front, and the shadow casters' depth for the shadow map.
#include <epoxy/gl.h>

#include <vector>

#include "platform/render/frame_lights.h"
#include "platform/render/lit_shader.h"
#include "platform/render/shader_program.h"
#include "platform/render/view.h"

namespace gw {

class GpuCache;
class GpuMesh;
class Material;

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
  void DrawDepth(const View& lightView);

 private:
  struct Item {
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

  LitShader lit_;
  ShaderProgram depth_;
  GLuint instances_ = 0;
  std::vector<Item> items_;
  std::vector<glm::mat4> models_;
};

}  // namespace gw
