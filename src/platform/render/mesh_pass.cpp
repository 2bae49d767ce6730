/*
 * Draws mesh renderers with instancing, in colour and as shadow depth. Collect must run first each
 * frame: it snapshots the renderers into items_, and the draws pass around indices into that list
 * after culling and ordering it for their own needs. They all end in DrawRuns, which turns
 * neighbouring equal items into one instanced draw. Items hold raw pointers, so renderers,
 * materials and cached meshes must stay alive until the frame's draws are done. DrawShadow also
 * carries state from one frame to the next, to know which casters have settled.
 */
#include "platform/render/mesh_pass.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shadow_map.h"

namespace gw {

namespace {

// Has no #version line because LitShader wants its sources without one; the depth program prepends
// its own. The normal is divided by the squared column lengths and then multiplied by the matrix:
// with an x scale of 2, x is divided by 4 and doubled, giving the half that an inverse-transpose
// would.
const std::string kInstancedVs = std::string(R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
)") + FrameLights::kVertexGlsl + R"(
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // Inverse-transpose of a rotation-and-scale matrix without building the inverse.
  mat3 m = mat3(aModel);
  vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  vUv = aUv * uUvScale + uUvOffset;
  vShadow = ShadowCoord(w.xyz, normalize(vNormal));
  gl_Position = uViewProj * w;
}
)";

const std::string kLitFs = std::string(R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUnlit;
out vec4 oColor;
)") + FrameLights::kGlsl + R"(
void main() {
  vec4 base = uColor * texture(uTex, vUv);
  vec3 rgb = uUnlit != 0 ? base.rgb : base.rgb * Lighting(vWorld, normalize(vNormal), vShadow);
  oColor = vec4(Haze(rgb, vWorld), base.a);
}
)";

// Writes no colour: the rasteriser stores the depth by itself.
const char* kDepthFs = R"(#version 330 core
void main() {}
)";

}  // namespace

MeshPass::MeshPass()
    : lit_(kInstancedVs, kLitFs), depth_(("#version 330 core\n" + kInstancedVs).c_str(), kDepthFs) {
  glGenBuffers(1, &instances_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instances_); }

void MeshPass::Collect(GpuCache& cache) {
  items_.clear();
  for (MeshRenderer* r : MeshRenderer::All()) {
    // Skips renderers with nothing to draw, so the draws below can use mesh and material without
    // null checks.
    if (!r->mesh || !r->material || r->mesh->indices.empty()) continue;
    const GpuMesh& mesh = cache.Mesh(r->mesh);
    glm::mat4 model = r->transform()->localToWorldMatrix();
    // The matrix columns' lengths are the scales along the axes. Taking the largest keeps the
    // sphere around an unevenly scaled mesh: radius 0.5 under scales 1, 3 and 2 becomes 1.5.
    float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    items_.push_back({r, &mesh, r->material.get(), model, Vector3(model * glm::vec4(mesh.boundsCentre, 1)),
                      mesh.boundsRadius * scale, r->castShadows, r->material->transparent()});
  }
}

// Uniforms belong to one program, and the lights decide which variant is used, so the view is set
// again after each Use. Texture unit 0 matches the unit DrawRuns binds to.
ShaderProgram& MeshPass::PrepareLit(const View& view, const FrameLights& lights) {
  ShaderProgram& p = lit_.Use(lights);
  p.Set("uViewProj", view.viewProjection);
  p.Set("uEye", view.position);
  p.Set("uTex", 0);
  return p;
}

void MeshPass::DrawOpaque(const View& view, const FrameLights& lights, GpuCache& cache) {
  std::vector<size_t> order;
  for (size_t i = 0; i < items_.size(); ++i)
    if (!items_[i].transparent && view.SphereVisible(items_[i].centre, items_[i].radius)) order.push_back(i);
  // The pointer order has no meaning of its own; it only brings equal materials, and equal meshes
  // within them, side by side so that DrawRuns can merge them.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Item &x = items_[a], &y = items_[b];
    return x.material != y.material ? x.material < y.material : x.mesh < y.mesh;
  });
  if (order.empty()) return;
  DrawRuns(order, &PrepareLit(view, lights), &cache);
}

void MeshPass::DrawTransparent(const View& view, const FrameLights& lights, GpuCache& cache) {
  std::vector<std::pair<float, size_t>> far;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].transparent && view.SphereVisible(items_[i].centre, items_[i].radius))
      far.emplace_back(glm::length(items_[i].centre - view.position), i);
  if (far.empty()) return;
  std::sort(far.begin(), far.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<size_t> order;
  for (auto& [d, i] : far) order.push_back(i);
  ShaderProgram& lit = PrepareLit(view, lights);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage holds: 0.5 over an opaque 1 gives 0.5
  // + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested against the opaque meshes but not written, so one see-through surface
  // can't hide another. Writing must come back on afterwards, as the mask also blocks depth
  // clears.
  glDepthMask(GL_FALSE);
  DrawRuns(order, &lit, &cache);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void MeshPass::DrawShadow(ShadowMap& map, const View& lightView) {
  // Which casters the light sees, and which of them stand where they stood last frame.
  std::vector<size_t> seen;
  // Last frame's records become the reference and the new map is filled only from casters seen
  // now. One that leaves the light's view for a frame therefore loses its count and starts again
  // at 0.
  castersBefore_.swap(casters_);
  casters_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!item.casts || item.transparent || !lightView.SphereVisible(item.centre, item.radius)) continue;
    seen.push_back(i);
    Caster now{item.mesh, item.model, 0, false};
    auto before = castersBefore_.find(item.renderer);
    // Any change of mesh or matrix, however small, drops the caster out of the still layer and
    // resets its count.
    if (before != castersBefore_.end() && before->second.mesh == item.mesh && before->second.model == item.model) {
      now.stillFrames = before->second.stillFrames + 1;
      now.inStillLayer = before->second.inStillLayer;
    }
    casters_[item.renderer] = now;
  }
  // The still layer holds good while the light's view is the same and every caster in it is
  // still there, unmoved; casters that have settled since are let in a while later.
  size_t kept = 0, settledOutside = 0;
  for (const auto& [renderer, c] : casters_) {
    kept += c.inStillLayer ? 1 : 0;
    settledOutside += !c.inStillLayer && c.stillFrames >= kStillFrames ? 1 : 0;
  }
  ++stillLayerAge_;
  const bool sameView = lightView.viewProjection == stillLayerView_;
  // A lower kept count means a caster in the layer moved or vanished, so its old depth must go at
  // once. Newly settled ones can wait, as they are still drawn as moving: if the layer was redrawn
  // at frame 100 and a caster settles at 110, it joins at 130.
  if (!sameView || kept != stillLayerCount_ || (settledOutside > 0 && stillLayerAge_ >= kStillFrames)) {
    std::vector<size_t> still;
    for (size_t i : seen) {
      Caster& c = casters_[items_[i].renderer];
      // A redraw judges every seen caster afresh, so those that have settled meanwhile join
      // whatever caused it.
      c.inStillLayer = c.stillFrames >= kStillFrames;
      if (c.inStillLayer) still.push_back(i);
    }
    stillLayerCount_ = still.size();
    stillLayerView_ = lightView.viewProjection;
    stillLayerAge_ = 0;
    map.BeginStill();
    DrawDepth(std::move(still), lightView);
    map.End();
  }
  std::vector<size_t> moving;
  for (size_t i : seen)
    if (!casters_[items_[i].renderer].inStillLayer) moving.push_back(i);
  if (moving.empty()) return;
  map.BeginMoving();
  DrawDepth(std::move(moving), lightView);
  map.End();
}

// Takes its list by value because it sorts it. Only the mesh matters for depth, so runs may span
// different materials.
void MeshPass::DrawDepth(std::vector<size_t> order, const View& lightView) {
  if (order.empty()) return;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items_[a].mesh < items_[b].mesh; });
  depth_.Use();
  depth_.Set("uViewProj", lightView.viewProjection);
  DrawRuns(order, nullptr, nullptr);
}

// A null `lit` means depth only: materials are ignored and `cache` is never touched, so it may be
// null as well. Merging only neighbours keeps the caller's order, which the back-to-front draw
// depends on.
void MeshPass::DrawRuns(const std::vector<size_t>& order, ShaderProgram* lit, GpuCache* cache) {
  models_.clear();
  for (size_t i : order) models_.push_back(items_[i].model);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models_.size() * sizeof(glm::mat4)), models_.data(),
               GL_STREAM_DRAW);
  const Material* current = nullptr;
  for (size_t start = 0; start < order.size();) {
    const Item& first = items_[order[start]];
    size_t end = start + 1;
    while (end < order.size() && items_[order[end]].mesh == first.mesh &&
           (!lit || items_[order[end]].material == first.material))
      ++end;
    if (lit && first.material != current) {
      current = first.material;
      lit->Set("uColor", current->color);
      lit->Set("uUvScale", current->mainTextureScale);
      lit->Set("uUvOffset", current->mainTextureOffset);
      lit->Set("uUnlit", current->unlit ? 1 : 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, cache->Texture(current->texture));
    }
    first.mesh->Bind();
    // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must
    // be bound here.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A mat4 attribute takes four locations, one per column. The offset starts at the run's first
    // matrix: for start 3 and column 2 it is 3 * 64 + 2 * 16 = 224 bytes. These pointers live in
    // the mesh's vertex array, so they are set anew for each run.
    for (int c = 0; c < 4; ++c) {
      GLuint loc = 3 + c;
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(start * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
      glVertexAttribDivisor(loc, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - start));
    start = end;
  }
  glBindVertexArray(0);
}

}  // namespace gw
