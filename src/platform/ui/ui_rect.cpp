/*
 * Computes screen rects from anchors, pivot and offsets. LayoutOf starts from the canvas's root
 * layout and applies Place at each level down to the object, afresh on every call.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>
#include <vector>

#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"

namespace gw {

void UiRect::Describe(Reflection<UiRect>& r) {
  r.field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchoredPosition)
      .field("sizeDelta", &UiRect::sizeDelta);
}
GW_REGISTER_COMPONENT(UiRect)

UiLayout UiRect::Place(const UiLayout& parent) const {
  const ScreenRect& p = parent.rect;
  const float s = parent.scale;
  const Vector3 scale = transform()->localScale;

  // Horizontal: screen x grows the same way as layout x.
  float left = p.x + anchorMin.x * p.w;
  float span = (anchorMax.x - anchorMin.x) * p.w;
  float width = span + sizeDelta.x * s;
  // Anchors at 0.5 in a parent 1000 wide give left 500 and span 0; with no offset the pivot is at
  // 500, and a width of 200 with pivot 0.5 starts at 400.
  float pivotX = left + span * pivot.x + anchoredPosition.x * s;

  // Vertical: layout y grows up from the parent's bottom edge, screen y grows down.
  float bottom = p.y + p.h;
  float low = anchorMin.y * p.h;
  float spanY = (anchorMax.y - anchorMin.y) * p.h;
  float height = spanY + sizeDelta.y * s;
  float pivotUp = low + spanY * pivot.y + anchoredPosition.y * s;

  // Applied after the pivot point is fixed, so scaling grows or shrinks the rect around it.
  width *= std::abs(scale.x);
  height *= std::abs(scale.y);
  UiLayout out;
  out.rect.x = pivotX - width * pivot.x;
  out.rect.w = width;
  out.rect.h = height;
  // Flips to screen y: with bottom 720, pivotUp 20, pivot 0 and height 50, the top is 650.
  out.rect.y = bottom - (pivotUp - height * pivot.y) - height;
  out.scale = s * std::abs(scale.y);
  return out;
}

UiLayout UiRect::LayoutOf(const GameObject* go) {
  Canvas* canvas = Canvas::RootOf(go);
  // Without a canvas the object gets the whole screen at scale 1.
  if (!canvas) return {{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, 1};
  std::vector<const GameObject*> chain;  // below the canvas, down to `go`
  for (const Transform* t = &go->transform(); t && t->gameObject() != canvas->gameObject(); t = t->parent())
    chain.push_back(t->gameObject());
  UiLayout layout = canvas->RootLayout();
  // Runs parent first, as each Place needs its parent's result; objects without a UiRect pass the
  // layout on unchanged.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const UiRect* r = (*it)->GetComponent<UiRect>()) layout = r->Place(layout);
  return layout;
}

}  // namespace gw
