#pragma once
// A component that draws itself on a canvas. The UI walks the canvases in drawing order and asks
// each active graphic to submit its quads for the rect it was laid out in.
#include "platform/ui/ui_rect.h"

namespace gw {

class UiGraphic {
 public:
  virtual ~UiGraphic() = default;
  virtual void Paint(const UiLayout& layout) = 0;
  // Whether a pointer over this graphic stops here rather than reaching what lies below.
  virtual bool BlocksPointer() const { return false; }
};

}  // namespace gw
