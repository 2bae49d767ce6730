/*
 * Holds a number in a range and draws it as a bar. Drags and the virtual axis both change it
 * through SetValue, which limits it, drops changes that make no difference and calls the bindings.
 * Follow maps a pointer position to a fraction of the range, and Paint goes the other way with
 * normalizedValue.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_draw.h"

namespace gw {

void Slider::Describe(Reflection<Slider>& r) {
  r.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("vertical", &Slider::vertical)
      .field("handle", &Slider::handle)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("virtualAxis", &Slider::virtualAxis)
      .field("axisSpeed", &Slider::axisSpeed)
      .method("SetValue", &Slider::SetValue);
}
GW_REGISTER_COMPONENT(Slider)

void Slider::SetValue(float v) {
  // std::clamp needs its lower bound first, so the limits are sorted; minValue may be the larger
  // one.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  // A drag that stays on the same value calls nothing, and a binding that sets the same value
  // again does not loop.
  if (v == value) return;
  value = v;
  for (const Binding& b : onValueChanged) b.Invoke(json(v));
}

void Slider::Update() {
  if (virtualAxis.empty() || !interactable) return;
  const float axis = Input::GetAxis(virtualAxis);
  if (axis != 0) SetValue(value + axis * axisSpeed * Time::deltaTime);
}

float Slider::normalizedValue() const {
  // An empty range would otherwise divide by zero.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Follow(const PointerEvent& e) {
  const ScreenRect& r = e.rect;
  // A vertical bar counts from its bottom edge: with y 100, height 200 and the pointer at 150, t
  // is (300 - 150) / 200 = 0.75.
  float t = vertical ? (r.h > 0 ? (r.y + r.h - e.position.y) / r.h : 0) : (r.w > 0 ? (e.position.x - r.x) / r.w : 0);
  SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::Paint(const UiLayout& layout) {
  const ScreenRect& r = layout.rect;
  Sprite* rounded = Sprite::Load("rounded").get();
  DrawSprite(r, layout.scale, rounded, backgroundColor);
  float t = normalizedValue();
  ScreenRect fill = r;
  if (vertical) {
    fill.h = r.h * t;
    // Moves the top down so that the fill's bottom edge stays on the bar's.
    fill.y = r.y + r.h - fill.h;
  } else {
    fill.w = r.w * t;
  }
  DrawSprite(fill, layout.scale, rounded, fillColor);
  if (!handle) return;
  // The handle is wider than the bar is thick: a thickness of 20 gives 32.
  float d = (vertical ? r.w : r.h) * 1.6f;
  Vector2 at = vertical ? Vector2(r.x + r.w / 2, fill.y) : Vector2(r.x + fill.w, r.y + r.h / 2);
  DrawSprite({at.x - d / 2, at.y - d / 2, d, d}, layout.scale, Sprite::Load("circle").get(), handleColor);
}

}  // namespace gw
