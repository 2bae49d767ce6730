/*
 * Paints placeholder banner cards on the overlay from a callback that stays registered for the
 * object's lifetime. Paint asks the current AdNetwork for its visible views, has ControlRects
 * gather the touchable UI, and gives both to Place, which returns a pixel rect or nothing. No
 * placement is stored, so a card moves back once the control in its way is gone. Sizes are in dp
 * until Place scales them and in pixels after that.
 */
#include "platform/services/ad_banner_painter.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/gfx/overlay.h"
#include "platform/screen.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_tree.h"

namespace gw {

namespace {

constexpr float kDpPerScreenHeight = 540.0f;
constexpr float kSlideStep = 8.0f;

// Full-width sizes divide the pixel width by the scale that Place multiplies back in: at
// 1920x1080, 1920 / 2 = 960 dp, which becomes 1920 pixels again.
Vector2 SizeDp(AdSize s) {
  float fullWidth = Screen::width / AdBannerPainter::DpScale();
  switch (s) {
    case AdSize::Banner: return {320, 50};
    case AdSize::MediumRectangle: return {300, 250};
    case AdSize::SmartBanner: return {fullWidth, 32};
    case AdSize::AnchoredAdaptive: return {fullWidth, 50};
  }
  return {320, 50};
}

// Strict comparisons: a card may touch a control's edge.
bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Clear(const ScreenRect& r, const std::vector<ScreenRect>& controls) {
  return std::none_of(controls.begin(), controls.end(), [&](const ScreenRect& c) { return Overlaps(r, c); });
}

}  // namespace

// The callback holds this object's address, so the destructor has to take it back before the
// object goes.
AdBannerPainter::AdBannerPainter() { painter_ = gfx::Overlay::AddPainter([this] { Paint(); }); }
AdBannerPainter::~AdBannerPainter() { gfx::Overlay::RemovePainter(painter_); }

// Dp are tied to the height alone: 1080 pixels give 1080 / 540 = 2 pixels per dp. The 0.25 floor
// also keeps SizeDp from dividing by zero while the height is 0.
float AdBannerPainter::DpScale() { return std::max(Screen::height / kDpPerScreenHeight, 0.25f); }

std::optional<ScreenRect> AdBannerPainter::Place(const AdNetwork::BannerView& view, const std::vector<ScreenRect>& controls) {
  Vector2 size = SizeDp(view.size) * DpScale();
  float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
  ScreenRect r{0, 0, size.x, size.y};
  float dirX = 1;  // which way the card slides along its edge
  switch (view.position) {
    case AdScreenPosition::Top: r.x = (W - size.x) / 2; break;
    case AdScreenPosition::Bottom: r.x = (W - size.x) / 2, r.y = H - size.y; break;
    case AdScreenPosition::TopRight: r.x = W - size.x, dirX = -1; break;
    case AdScreenPosition::BottomLeft: r.y = H - size.y; break;
  }
  // At 1920x1080 a top Banner is 640x100 pixels and starts at x = 640; it tries 640, 648 and so on
  // up to 1280, where it meets the right edge. A full-width card has no room to slide, so it gets
  // its first spot or none.
  for (float dx = 0; dx <= W - size.x; dx += kSlideStep) {
    ScreenRect c = r;
    c.x += dirX * dx;
    if (c.x < 0 || c.x + c.w > W) break;
    if (Clear(c, controls)) return c;
  }
  return std::nullopt;
}

std::vector<ScreenRect> AdBannerPainter::ControlRects() {
  std::vector<ScreenRect> out;
  float screenArea = static_cast<float>(Screen::width) * Screen::height;
  // One snapshot serves both the walk and the hit tests below, so they agree on what lies on top.
  std::vector<UiNode> nodes = UiTree::Collect();
  for (const UiNode& node : nodes)
    for (auto& c : node.object->components()) {
      auto* target = dynamic_cast<PointerTarget*>(c.get());
      if (!target || !c->isActiveAndEnabled()) continue;
      // A tap-anywhere catcher is no control an ad could hide.
      if (node.layout.rect.w * node.layout.rect.h > screenArea / 2) continue;
      // Nor is one the player cannot reach now (under a pause panel's backdrop, say).
      if (UiTree::TargetAt(nodes, node.layout.rect.center()) != c.get()) continue;
      out.push_back(node.layout.rect);
    }
  return out;
}

void AdBannerPainter::Paint() const {
  AdNetwork* network = AdNetwork::Current();
  if (!network || network->ShowingFullScreen()) return;
  std::vector<AdNetwork::BannerView> views = network->VisibleBanners();
  if (views.empty()) return;
  std::vector<ScreenRect> controls = ControlRects();
  float s = DpScale();
  Sprite* rounded = Sprite::Load("rounded").get();
  for (const auto& v : views) {
    std::optional<ScreenRect> placed = Place(v, controls);
    if (!placed) continue;
    const ScreenRect& r = *placed;
    DrawSprite(r, s, rounded, {0.95f, 0.95f, 0.92f, 0.97f});
    ScreenRect badge{r.x + 6 * s, r.y + 6 * s, 26 * s, 16 * s};
    DrawSprite(badge, s, rounded, {0.98f, 0.78f, 0.15f, 1});
    DrawText(badge, "Ad", {11 * s, true, {0.12f, 0.13f, 0.16f, 1}, TextAnchor::MiddleCenter});
    const Color ink{0.12f, 0.13f, 0.16f, 1};
    if (v.size != AdSize::MediumRectangle) {
      // The badge ends 32 dp in, so the line starts at 36; a width 42 dp less than the card's
      // leaves 6 dp on the right.
      DrawText({r.x + 36 * s, r.y + 4 * s, r.w - 42 * s, r.h - 8 * s}, v.creative, {13 * s, true, ink, TextAnchor::MiddleCenter});
      continue;
    }
    // The rectangle: the advertiser's line across its middle and a call to action below.
    DrawText({r.x + 16 * s, r.y + 30 * s, r.w - 32 * s, r.h - 100 * s}, v.creative, {20 * s, true, ink, TextAnchor::MiddleCenter});
    ScreenRect action{r.x + r.w / 2 - 70 * s, r.y + r.h - 60 * s, 140 * s, 36 * s};
    DrawSprite(action, s, rounded, {0.98f, 0.78f, 0.15f, 1});
    DrawText(action, "LEARN MORE", {13 * s, true, ink, TextAnchor::MiddleCenter});
  }
}

}  // namespace gw
