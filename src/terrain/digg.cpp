/*
 * Digs by editing a rectangle of the terrain's height map in place. Start takes the terrain, the
 * brush pixels and a keep of the untouched heights. While the excavator digs, Update reads the
 * patch under its hit point, lowers it and writes it back, and the three shutdown events all go
 * through Restore.
 */
#include "terrain/digg.h"

#include "machines/excavator_diging.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "terrain/stamp_patch.h"

namespace gw {

namespace {
// The dig depth is given per frame of a 60 frames-per-second game; other frame times scale it.
constexpr float kDepthFrame = 1.0f / 60;
}  // namespace

void Digg::Describe(Reflection<Digg>& r) {
  r.field("DepthofDigg", &Digg::DepthofDigg)
      .field("tData", &Digg::tData)
      .field("DiggTexture", &Digg::DiggTexture)
      .field("xRes", &Digg::xRes)
      .field("yRes", &Digg::yRes)
      .field("i", &Digg::i)
      .field("j", &Digg::j);
}
GW_REGISTER_COMPONENT(Digg)

void Digg::Start() {
  ActiveTerrain active = FindActiveTerrain();
  tData = active.data;
  corner_ = active.corner;
  if (DiggTexture) craterData = DiggTexture->GetPixels();
  if (!tData) return;
  xRes = yRes = tData->heightmapResolution();
  saved = tData->KeepHeights();
  captured_ = true;
}

void Digg::Update() {
  if (!ExcavatorDiging::isdigg || !tData || !DiggTexture || !corner_) return;
  const int w = DiggTexture->width(), h = DiggTexture->height();
  const StampPatch p = PlaceStamp(ExcavatorDiging::hitPoint - corner_->position(), tData->size(), xRes, yRes, w, h);
  if (p.width == 0) return;
  // With DepthofDigg 0.001, a frame of 1/30 s takes 0.002 off under an opaque pixel, so digging
  // speed doesn't depend on frame rate.
  const float depth = DepthofDigg * Time::deltaTime / kDepthFrame;
  HeightGrid heights = tData->GetHeights(p.x0, p.z0, p.width, p.height);
  for (i = 0; i < p.height; ++i)
    for (j = 0; j < p.width; ++j) {
      // Rows come first: i runs along z, j along x.
      const float alpha = craterData[(p.brushX + j) + (p.brushZ + i) * w].a;
      heights.at(i, j) = Clamp(heights.at(i, j) - alpha * depth, 0, 1);
    }
  tData->SetHeights(p.x0, p.z0, heights);
}

void Digg::Restore() {
  if (!tData) {
    log::Info("ni set hua");
    return;
  }
  // Without a finished Start there is no keep to write back.
  if (captured_) tData->RestoreHeights(saved);
}

void Digg::OnDisable() { Restore(); }
void Digg::OnDestroy() { Restore(); }
void Digg::OnApplicationQuit() { Restore(); }

}  // namespace gw
