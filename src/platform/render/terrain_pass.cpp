#include "platform/render/terrain_pass.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/terrain_renderer.h"

namespace gw {

namespace {

const std::string kVs = std::string(R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform vec3 uCorner;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec3 vShadow;
out float vHaze;
)") + FrameLights::kVertexGlsl + R"(
void main() {
  vLocal = aPos;
  vWorld = aPos + uCorner;
  vNormal = aNormal;
  vShadow = ShadowCoord(vWorld, aNormal);
  vHaze = HazeAmount(vWorld);
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

const std::string kFs = std::string(R"(
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec3 vShadow;
in float vHaze;
uniform vec3 uSize;
uniform sampler2D uWeights;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform vec4 uLayerColor[4];
uniform vec2 uLayerScale[4];
out vec4 oColor;
)") + FrameLights::kGlsl + R"(
void main() {
  vec2 uv = vLocal.xz / uSize.xz;
  vec4 w = texture(uWeights, uv);
  vec3 sum = w.x * uLayerColor[0].rgb * texture(uLayer0, uv * uLayerScale[0]).rgb;
  float total = w.x;
#if LAYER_COUNT > 1
  sum += w.y * uLayerColor[1].rgb * texture(uLayer1, uv * uLayerScale[1]).rgb;
  total += w.y;
#endif
#if LAYER_COUNT > 2
  sum += w.z * uLayerColor[2].rgb * texture(uLayer2, uv * uLayerScale[2]).rgb;
  total += w.z;
#endif
#if LAYER_COUNT > 3
  sum += w.w * uLayerColor[3].rgb * texture(uLayer3, uv * uLayerScale[3]).rgb;
  total += w.w;
#endif
  vec3 base = sum / max(total, 1e-3);
  oColor = vec4(mix(base * Lighting(vWorld, normalize(vNormal), vShadow), uHazeColor, vHaze), 1.0);
}
)";

}  // namespace

TerrainPass::TerrainPass() : program_(kVs, kFs, "#define LAYER_COUNT 2\n") {}

void TerrainPass::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
  for (TerrainRenderer* t : TerrainRenderer::All()) {
    if (!t->terrainData) continue;
    // Indexing makes an empty entry on first sight of the data; its null mesh leads to the
    // building branch.
    Entry& e = meshes_[t->terrainData.get()];
    // A new terrain may have been made at the address of one that is gone.
    if (!e.mesh || e.source.expired()) {
      e.source = t->terrainData;
      e.mesh = std::make_unique<TerrainMesh>(t->terrainData);
    } else {
      e.mesh->Refresh(*t->terrainData);
    }
  }
}

namespace {
// Whether any of the box may land on the shadow map: outside it the map's border reads "lit", so
// the shader without the shadow's taps draws the same picture there for less.
bool MayBeShadowed(const glm::mat4& shadowMatrix, const Vector3& lo, const Vector3& hi) {
  // A little over the taps' spread and the receivers' offset along their normals.
  const float margin = 0.02f;
  Vector2 min(1e30f), max(-1e30f);
  for (int i = 0; i < 8; ++i) {
    Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    Vector2 at = Vector2(shadowMatrix * glm::vec4(corner, 1));
    min = glm::min(min, at);
    max = glm::max(max, at);
  }
  return max.x > -margin && max.y > -margin && min.x < 1 + margin && min.y < 1 + margin;
}
}  // namespace

void TerrainPass::Draw(const View& view, const FrameLights& lights, GpuCache& cache) {
  FrameLights unshadowed = lights;
  unshadowed.shadowed = false;
  for (TerrainRenderer* t : TerrainRenderer::All()) {
    auto it = t->terrainData ? meshes_.find(t->terrainData.get()) : meshes_.end();
    if (it == meshes_.end() || !it->second.mesh) continue;
    const TerrainMesh& mesh = *it->second.mesh;
    const Vector3 corner = t->transform()->position();
    // Near chunks first, so that a hill hides what lies behind it before that is shaded.
    near_.clear();
    for (const TerrainMesh::Chunk& c : mesh.chunks())
      if (view.BoxVisible(corner + c.lo, corner + c.hi))
        near_.push_back({glm::distance(view.position, glm::clamp(view.position, corner + c.lo, corner + c.hi)), &c,
                         lights.shadowed && MayBeShadowed(lights.shadowMatrix, corner + c.lo, corner + c.hi)});
    std::sort(near_.begin(), near_.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });

    // Only the layers the terrain has are sampled, each without a branch.
    int layers = std::clamp(static_cast<int>(t->layers.size()), 1, TerrainRenderer::kMaxLayers);
    glm::vec4 colors[TerrainRenderer::kMaxLayers];
    Vector2 scales[TerrainRenderer::kMaxLayers];
    for (int i = 0; i < TerrainRenderer::kMaxLayers; ++i) {
      const Material* m = i < static_cast<int>(t->layers.size()) ? t->layers[i].get() : nullptr;
      colors[i] = m ? m->color : Color(1);
      scales[i] = m ? m->mainTextureScale : Vector2(1);
      glActiveTexture(GL_TEXTURE3 + i);
      glBindTexture(GL_TEXTURE_2D, m ? cache.Texture(m->texture) : cache.white());
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, mesh.weights());
    mesh.Bind();
    // Half the detail for each doubling of the distance beyond 40 samples.
    const float fullDetail = 40 * mesh.spacing();
    // Four variants: with or without the shadow, and with every layer or, for the chunks no
    // other layer reaches (most of a site's grass or snow), the first alone.
    for (int variant = 0; variant < 4; ++variant) {
      const bool shadowed = variant < 2, firstOnly = variant % 2 == 1;
      if (firstOnly && layers == 1) continue;
      auto drawn = [&](const Near& n) { return n.shadowed == shadowed && (layers > 1 && n.chunk->onlyFirstLayer) == firstOnly; };
      if (std::none_of(near_.begin(), near_.end(), drawn)) continue;
      ShaderProgram* program = &program_.Use(shadowed ? lights : unshadowed,
                                             "#define LAYER_COUNT " + std::to_string(firstOnly ? 1 : layers) + "\n");
      program->Set("uViewProj", view.viewProjection);
      program->Set("uEye", view.position);
      program->Set("uWeights", 2);
      program->Set("uCorner", corner);
      program->Set("uSize", mesh.size());
      for (int i = 0; i < TerrainRenderer::kMaxLayers; ++i) program->Set(("uLayer" + std::to_string(i)).c_str(), 3 + i);
      glUniform4fv(program->Location("uLayerColor"), TerrainRenderer::kMaxLayers, &colors[0].x);
      glUniform2fv(program->Location("uLayerScale"), TerrainRenderer::kMaxLayers, &scales[0].x);
      for (const Near& n : near_) {
        if (!drawn(n)) continue;
        int lod = 0;
        while (lod + 1 < TerrainMesh::kLods && n.distance > fullDetail * static_cast<float>(1 << lod)) ++lod;
        mesh.DrawChunk(*n.chunk, lod);
      }
    }
  }
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace gw
