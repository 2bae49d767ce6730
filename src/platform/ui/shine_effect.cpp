#include "platform/ui/shine_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/overlay.h"
#include "platform/time.h"
#include "platform/ui/sprite.h"

namespace gw {

void ShineEffect::Describe(Reflection<ShineEffect>& r) {
  r.field("color", &ShineEffect::color)
      .field("width", &ShineEffect::width)
      .field("sweepSeconds", &ShineEffect::sweepSeconds)
      .field("pauseSeconds", &ShineEffect::pauseSeconds);
}
GW_REGISTER_COMPONENT(ShineEffect)

void ShineEffect::Paint(const UiLayout& layout) {
  const ScreenRect& r = layout.rect;
  if (sweepSeconds <= 0 || r.w <= 0) return;
  // Real time, so the menu shines whatever the time scale.
  double phase = std::fmod(Time::realtimeSinceStartup, static_cast<double>(sweepSeconds + std::max(pauseSeconds, 0.0f)));
  if (phase >= sweepSeconds) return;
  float band = r.w * width;
  float t = static_cast<float>(phase / sweepSeconds);
  // The band enters fully left of the button and leaves fully right of it; the part outside is cut.
  float left = r.x - band + t * (r.w + band);
  float x0 = std::max(left, r.x), x1 = std::min(left + band, r.x + r.w);
  if (x1 <= x0) return;
  gfx::Quad2D q;
  q.x = x0;
  q.y = r.y;
  q.w = x1 - x0;
  q.h = r.h;
  q.color = color;
  q.texture = Sprite::Load("shine")->texture();
  q.u0 = (x0 - left) / band;
  q.u1 = (x1 - left) / band;
  gfx::Overlay::Submit(q);
}

}  // namespace gw
