/*
 * Blends the dug layer into the terrain's weight map wherever the excavator digs. Start takes the
 * terrain, the brush pixels and a keep of the weights; Update then reads the patch under the hit
 * point, shifts its weights by the brush's alpha and writes it back. Restore, reached from all
 * three shutdown events, returns the kept map.
 */
#include "terrain/texture_changer.h"

#include <algorithm>

#include "machines/excavator_diging.h"
#include "platform/transform.h"
#include "terrain/stamp_patch.h"

namespace gw {

void TextureChanger::Describe(Reflection<TextureChanger>& r) {
  r.field("tData", &TextureChanger::tData)
      .field("tex", &TextureChanger::tex)
      .field("xRes", &TextureChanger::xRes)
      .field("yRes", &TextureChanger::yRes)
      .field("x", &TextureChanger::x)
      .field("y", &TextureChanger::y)
      .field("z", &TextureChanger::z)
      .field("layers", &TextureChanger::layers);
}
GW_REGISTER_COMPONENT(TextureChanger)

void TextureChanger::Start() {
  ActiveTerrain active = FindActiveTerrain();
  tData = active.data;
  corner_ = active.corner;
  if (tex) craterData = tex->GetPixels();
  if (!tData) return;
  yRes = tData->alphamapHeight();
  xRes = tData->alphamapWidth();
  layers = tData->alphamapLayers();
  saved = tData->KeepAlphamaps();
  captured_ = true;
}

void TextureChanger::Update() {
  if (!ExcavatorDiging::isdigg || !tData || !tex || !corner_) return;
  const int w = tex->width(), h = tex->height();
  const StampPatch p = PlaceStamp(ExcavatorDiging::hitPoint - corner_->position(), tData->size(), xRes, yRes, w, h);
  if (p.width == 0) return;
  AlphaGrid m = tData->GetAlphamaps(p.x0, p.z0, p.width, p.height);
  // The dug layer, or the only layer there is.
  const int dug = std::min(kDugLayer, layers - 1);
  // Here x counts rows along the terrain's z, y counts columns along its x, and z counts layers.
  for (x = 0; x < p.height; ++x)
    for (y = 0; y < p.width; ++y) {
      const float a = craterData[(p.brushX + y) + (p.brushZ + x) * w].a;
      float sum = 0;
      for (z = 0; z < layers; ++z) {
        float& v = m.at(x, y, z);
        // Clamping can upset the sum, hence the division below: 0.2, 0.3, 0.5 with alpha 0.4
        // become 0, 0.7, 0.1, then 0, 0.875, 0.125.
        v = Clamp(z == kDugLayer ? v + a : v - a, 0, 1);
        sum += v;
      }
      // Reached when a lone layer is wiped out by the brush; dividing by zero would spoil the
      // texel.
      if (sum <= 0) {
        m.at(x, y, dug) = 1;
      } else {
        for (z = 0; z < layers; ++z) m.at(x, y, z) /= sum;
      }
    }
  tData->SetAlphamaps(p.x0, p.z0, m);
}

void TextureChanger::Restore() {
  if (captured_ && tData) tData->RestoreAlphamaps(saved);
}

void TextureChanger::OnDisable() { Restore(); }
void TextureChanger::OnDestroy() { Restore(); }
void TextureChanger::OnApplicationQuit() { Restore(); }

}  // namespace gw
