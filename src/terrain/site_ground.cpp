/*
 * GroundPatch::Cover turns a world point into a blend weight, and SiteGround::Start uses it to mix
 * each child patch into a copy of the weight map, written to the terrain in one go. Later patches
 * are laid over earlier ones. The static painting_ lets one ground paint at a time and marks whose
 * saved map Restore must write back.
 */
#include "terrain/site_ground.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/level_keys.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "terrain/stamp_patch.h"

namespace gw {

void GroundPatch::Describe(Reflection<GroundPatch>& r) {
  r.field("layer", &GroundPatch::layer)
      .field("size", &GroundPatch::size)
      .field("round", &GroundPatch::round)
      .field("edge", &GroundPatch::edge);
}
GW_REGISTER_COMPONENT(GroundPatch)

float GroundPatch::Cover(const Vector3& world) const {
  // Into the patch's own frame: along its heading and across it.
  const Vector3 local = glm::inverse(transform()->rotation()) * (world - transform()->position());
  const Vector2 half = size * 0.5f;
  // A patch without area covers nothing; this also keeps the divisions below from dividing by
  // zero.
  if (half.x <= 0 || half.y <= 0) return 0;
  // At least 1 cm of fade, so an edge of 0 gives a sharp rim and no division by zero.
  const float fade = std::max(edge, 0.01f);
  float inside;  // metres inside the rim (negative beyond it)
  if (round) {
    const Vector2 scaled(local.x / half.x, local.z / half.y);
    // For a round patch of 10 by 10, a point 4 m from the centre has scaled length 0.8 and lies
    // 0.2 * 5 = 1 m inside; with an edge of 1.5 its cover is about 0.74.
    inside = (1 - glm::length(scaled)) * std::min(half.x, half.y);
  } else {
    inside = std::min(half.x - std::abs(local.x), half.y - std::abs(local.z));
  }
  const float t = Clamp(inside / fade, 0, 1);
  return t * t * (3 - 2 * t);
}

SiteGround* SiteGround::painting_ = nullptr;

void SiteGround::Describe(Reflection<SiteGround>& r) { r.field("level", &SiteGround::level); }
GW_REGISTER_COMPONENT(SiteGround)

void SiteGround::Start() {
  // A second ground painting now would save the first one's paint as the original map.
  if (level != keys::CurrentLevel() || painting_) return;
  ActiveTerrain active = FindActiveTerrain();
  if (!active.data || !active.corner) {
    log::Debug("SiteGround: {} has no shown terrain to paint", gameObject()->path());
    return;
  }
  std::vector<const GroundPatch*> patches;
  for (const GroundPatch* p : gameObject()->GetComponentsInChildren<GroundPatch>()) patches.push_back(p);
  data_ = active.data;
  const int a = data_->alphamapWidth(), layers = data_->alphamapLayers();
  saved_ = data_->GetAlphamaps(0, 0, a, data_->alphamapHeight());
  AlphaGrid weights = saved_;
  const Vector3 size = data_->size(), corner = active.corner->position();
  for (const GroundPatch* patch : patches) {
    if (patch->layer < 0 || patch->layer >= layers) {
      log::Error("SiteGround: {} names layer {} of a terrain with {}", patch->gameObject()->path(), patch->layer, layers);
      continue;
    }
    // Only the texels within the patch's reach from its centre: beyond it the cover is nothing.
    const Vector3 centre = patch->transform()->position() - corner;
    // Half the diagonal reaches the corners at any heading: about 7.07 m for a 10 by 10 patch.
    const float reach = glm::length(patch->size * 0.5f);
    // Texel i's centre lies at (i + 0.5) * extent / cells.
    auto span = [reach](float c, float extent, int cells, int& lo, int& hi) {
      const float perMetre = static_cast<float>(cells) / extent;
      // Rounding outward keeps the rim texels. A patch wholly off the terrain gives lo above hi,
      // so its loops do not run.
      lo = std::max(0, static_cast<int>(std::floor((c - reach) * perMetre - 0.5f)));
      hi = std::min(cells - 1, static_cast<int>(std::ceil((c + reach) * perMetre - 0.5f)));
    };
    int x0, x1, z0, z1;
    span(centre.x, size.x, a, x0, x1);
    span(centre.z, size.z, weights.height, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const Vector3 at = corner + Vector3((x + 0.5f) * size.x / a, 0, (z + 0.5f) * size.z / weights.height);
        const float w = patch->Cover(at);
        if (w <= 0) continue;
        // Scaling by 1 - w and then adding w keeps the sum: 0.6 and 0.4 with w = 0.5 on the second
        // layer become 0.3 and 0.7.
        for (int l = 0; l < layers; ++l) weights.at(z, x, l) *= 1 - w;
        weights.at(z, x, patch->layer) += w;
      }
  }
  data_->SetAlphamaps(0, 0, weights);
  painting_ = this;
}

void SiteGround::Restore() {
  // Grounds that never painted stop here, as does a second call after the map is back.
  if (painting_ != this) return;
  data_->SetAlphamaps(0, 0, saved_);
  painting_ = nullptr;
}

void SiteGround::OnDisable() { Restore(); }
void SiteGround::OnDestroy() { Restore(); }

}  // namespace gw
