/*
 * Paints ground patches into the terrain's layer weights once, at start, and undoes it later.
 * Start works out which texels each patch can reach, joins them into one rectangle, blends every
 * patch into it by its Cover and writes it back. The shared painting_ pointer lets one SiteGround
 * paint at a time, and Restore obeys only that one.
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

float GroundPatch::Cover(const Vector3& local) const {
  const Vector2 half = size * 0.5f;
  if (half.x <= 0 || half.y <= 0) return 0;
  const float fade = std::max(edge, 0.01f);
  // The ellipse's distance is measured by its shorter half axis, exact for a circle and
  // approximate otherwise.
  float inside;  // metres inside the rim (negative beyond it)
  if (round) {
    const Vector2 scaled(local.x / half.x, local.z / half.y);
    inside = (1 - glm::length(scaled)) * std::min(half.x, half.y);
  } else {
    inside = std::min(half.x - std::abs(local.x), half.y - std::abs(local.z));
  }
  // The fade lies wholly inside the rim. A 10 by 10 rectangle with edge 1.5, asked at x 4.25, z 0,
  // is 0.75 m inside, so t is 0.5 and the cover 0.5.
  const float t = Clamp(inside / fade, 0, 1);
  return t * t * (3 - 2 * t);
}

SiteGround* SiteGround::painting_ = nullptr;

void SiteGround::Describe(Reflection<SiteGround>& r) { r.field("level", &SiteGround::level); }
GW_REGISTER_COMPONENT(SiteGround)

void SiteGround::Start() {
  if (level != keys::CurrentLevel() || painting_) return;
  ActiveTerrain active = FindActiveTerrain();
  if (!active.data || !active.corner) {
    log::Debug("SiteGround: {} has no shown terrain to paint", gameObject()->path());
    return;
  }
  data_ = active.data;
  const int a = data_->alphamapWidth(), rows = data_->alphamapHeight(), layers = data_->alphamapLayers();
  const Vector3 size = data_->size(), corner = active.corner->position();
  // Each patch reaches only the texels within its half-diagonal of its centre: the map is read,
  // painted and put back over the rectangle holding them all, not whole.
  struct Reach {
    const GroundPatch* patch;
    Quaternion back;  // from the world into the patch's frame, about its centre
    Vector3 centre;
    int x0, x1, z0, z1;
  };
  std::vector<Reach> reaches;
  for (const GroundPatch* patch : gameObject()->GetComponentsInChildren<GroundPatch>()) {
    if (patch->layer < 0 || patch->layer >= layers) {
      log::Error("SiteGround: {} names layer {} of a terrain with {}", patch->gameObject()->path(), patch->layer, layers);
      continue;
    }
    const Vector3 centre = patch->transform()->position() - corner;
    // The half-diagonal holds the corners whatever the patch's heading.
    const float reach = glm::length(patch->size * 0.5f);
    // Texel i's centre lies at (i + 0.5) * extent / cells.
    auto span = [reach](float c, float extent, int cells, int& lo, int& hi) {
      const float perMetre = static_cast<float>(cells) / extent;
      // With 200 cells over 100 m, a centre at 50 and a reach of 7.07 give texels 85 to 114. A
      // patch wholly off the map ends with lo above hi and is dropped below.
      lo = std::max(0, static_cast<int>(std::floor((c - reach) * perMetre - 0.5f)));
      hi = std::min(cells - 1, static_cast<int>(std::ceil((c + reach) * perMetre - 0.5f)));
    };
    Reach r{patch, glm::inverse(patch->transform()->rotation()), patch->transform()->position(), 0, 0, 0, 0};
    span(centre.x, size.x, a, r.x0, r.x1);
    span(centre.z, size.z, rows, r.z0, r.z1);
    if (r.x0 <= r.x1 && r.z0 <= r.z1) reaches.push_back(r);
  }
  if (reaches.empty()) return;
  savedX_ = a;
  savedZ_ = rows;
  int x1 = -1, z1 = -1;
  for (const Reach& r : reaches) {
    savedX_ = std::min(savedX_, r.x0);
    savedZ_ = std::min(savedZ_, r.z0);
    x1 = std::max(x1, r.x1);
    z1 = std::max(z1, r.z1);
  }
  savedWidth_ = x1 - savedX_ + 1;
  savedHeight_ = z1 - savedZ_ + 1;
  // Must come before SetAlphamaps, or the paint itself would be kept.
  saved_ = data_->KeepAlphamaps();
  AlphaGrid weights = data_->GetAlphamaps(savedX_, savedZ_, savedWidth_, savedHeight_);
  for (const Reach& r : reaches)
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) {
        const Vector3 at = corner + Vector3((x + 0.5f) * size.x / a, 0, (z + 0.5f) * size.z / rows);
        const float w = r.patch->Cover(r.back * (at - r.centre));
        if (w <= 0) continue;
        // Fading every layer by 1 - w before adding w keeps a sum of 1: weights 0.6 and 0.4 with w
        // 0.5 into the second become 0.3 and 0.7. Where patches overlap, the later one covers the
        // earlier.
        for (int l = 0; l < layers; ++l) weights.at(z - savedZ_, x - savedX_, l) *= 1 - w;
        weights.at(z - savedZ_, x - savedX_, r.patch->layer) += w;
      }
  data_->SetAlphamaps(savedX_, savedZ_, weights);
  // Claimed only after painting, so a ground that returned early leaves the place free for
  // another.
  painting_ = this;
}

void SiteGround::Restore() {
  // Clearing painting_ makes the second call, from destroy after disable, do nothing, so it can't
  // wipe what another ground has painted since.
  if (painting_ != this) return;
  data_->RestoreAlphamaps(saved_, savedX_, savedZ_, savedWidth_, savedHeight_);
  painting_ = nullptr;
}

void SiteGround::OnDisable() { Restore(); }
void SiteGround::OnDestroy() { Restore(); }

}  // namespace gw
