/*
 * Adds up the widths of the active children that have a UiRect, then places them from left to
 * right around the row's centre, afresh on each LateUpdate.
 */
#include "platform/ui/row_layout.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/ui/ui_rect.h"

namespace gw {

void RowLayout::Describe(Reflection<RowLayout>& r) { r.field("spacing", &RowLayout::spacing); }
GW_REGISTER_COMPONENT(RowLayout)

void RowLayout::LateUpdate() {
  std::vector<UiRect*> shown;
  float total = 0;
  for (Transform* child : transform()->children()) {
    UiRect* rect = child->gameObject()->activeSelf() ? child->gameObject()->GetComponent<UiRect>() : nullptr;
    if (!rect) continue;
    if (!shown.empty()) total += spacing;
    total += rect->sizeDelta.x;
    shown.push_back(rect);
  }
  // Children anchored at the row's centre with a centred pivot: x counts from the middle.
  float x = -total / 2;
  for (UiRect* rect : shown) {
    rect->anchorMin.x = rect->anchorMax.x = rect->pivot.x = 0.5f;
    // Widths 100 and 60 with spacing 20 total 180, so x starts at -90 and the centres land at -40
    // and 60.
    rect->anchoredPosition.x = x + rect->sizeDelta.x / 2;
    x += rect->sizeDelta.x + spacing;
  }
}

}  // namespace gw
