/*
 * Turns a drag into a vector of length at most 1, keeps it in drag_ and writes it to the two axes.
 * PointerDown claims one pointer, and the others are ignored until LetGo clears the claim. Paint
 * places the knob from inputVector, so it shows the drag or the axes, whichever counts.
 */
#include "platform/ui/on_screen_joystick.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_draw.h"

namespace gw {

namespace {
// Keeps the direction of a long vector: {3, 4} becomes {0.6, 0.8}. A zero vector is never divided.
Vector2 AtMostUnit(Vector2 v) {
  float len = glm::length(v);
  return len > 1 ? v / len : v;
}
}  // namespace

void OnScreenJoystick::Describe(Reflection<OnScreenJoystick>& r) {
  r.field("axisX", &OnScreenJoystick::axisX)
      .field("axisY", &OnScreenJoystick::axisY)
      .field("baseColor", &OnScreenJoystick::baseColor)
      .field("knobColor", &OnScreenJoystick::knobColor);
}
GW_REGISTER_COMPONENT(OnScreenJoystick)

Vector2 OnScreenJoystick::inputVector() const {
  if (held_) return drag_;
  Vector2 fromAxes{axisX.empty() ? 0 : Input::GetAxis(axisX), axisY.empty() ? 0 : Input::GetAxis(axisY)};
  return AtMostUnit(fromAxes);
}

void OnScreenJoystick::Write(const Vector2& v) {
  if (!axisX.empty()) Input::SetAxis(axisX, v.x);
  if (!axisY.empty()) Input::SetAxis(axisY, v.y);
}

void OnScreenJoystick::Follow(const PointerEvent& e) {
  float radius = std::min(e.rect.w, e.rect.h) / 2;
  if (radius <= 0) return;
  Vector2 d = (e.position - e.rect.center()) / radius;
  // Screen y grows downwards, so it is flipped to make up positive. With a radius of 100, a
  // pointer 50 right of and 50 above the centre gives {0.5, 0.5}.
  drag_ = AtMostUnit({d.x, -d.y});
  Write(drag_);
}

void OnScreenJoystick::PointerDown(const PointerEvent& e) {
  if (held_) return;  // one finger at a time
  held_ = true;
  pointer_ = e.pointer;
  Follow(e);
}

void OnScreenJoystick::PointerDrag(const PointerEvent& e) {
  if (held_ && e.pointer == pointer_) Follow(e);
}

void OnScreenJoystick::PointerUp(const PointerEvent& e, bool) {
  if (held_ && e.pointer == pointer_) LetGo();
}

// Without this, a stick disabled in mid-drag would stay held and never write its closing zeros.
void OnScreenJoystick::OnDisable() {
  if (held_) LetGo();
}

void OnScreenJoystick::LetGo() {
  held_ = false;
  drag_ = {0, 0};
  Write(drag_);
}

void OnScreenJoystick::Paint(const UiLayout& layout) {
  const ScreenRect& r = layout.rect;
  float side = std::min(r.w, r.h);
  Vector2 c = r.center();
  DrawSprite({c.x - side / 2, c.y - side / 2, side, side}, layout.scale, Sprite::Load("joystick_base").get(), baseColor);
  float knob = side * 0.45f;
  Vector2 v = inputVector();
  // For a side of 200 the knob is 90 wide and travels (200 - 90) / 2 = 55, so at full deflection
  // it just touches the edge.
  Vector2 k = c + Vector2(v.x, -v.y) * (side - knob) / 2.0f;
  DrawSprite({k.x - knob / 2, k.y - knob / 2, knob, knob}, layout.scale, Sprite::Load("joystick_knob").get(), knobColor);
}

}  // namespace gw
