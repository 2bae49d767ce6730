#pragma once
// Where a UI element sits. Layout works like the usual editor rect: anchors are fractions of the
// parent's rect ((0,0) bottom-left, (1,1) top-right), the pivot a fraction of the element's own
// rect; anchoredPosition moves the pivot away from the anchors (y up) and sizeDelta is added to
// the span between the anchors. Units are the canvas's reference pixels.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

// A rectangle in screen pixels, origin top-left, as the mouse and the overlay count.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vector2 center() const { return {x + w / 2, y + h / 2}; }
};

// An element's rect and how many screen pixels one layout unit is there (the canvas scale times
// the scales of the element and its ancestors): font sizes and sprite borders follow it.
struct UiLayout {
  ScreenRect rect;
  float scale = 1;
};

class UiRect : public Behaviour {
 public:
  static void Describe(Reflection<UiRect>& r);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // This element inside its parent's layout; the object's local scale (x, y) scales it about
  // the pivot, and everything below it.
  UiLayout Place(const UiLayout& parent) const;

  // The layout of any object, computed from its canvas down; an object without a UiRect fills
  // its parent. Outside every canvas: the whole screen at scale 1.
  static UiLayout LayoutOf(const GameObject* go);
};

}  // namespace gw
