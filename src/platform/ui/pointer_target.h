#pragma once
// A component that takes mouse and touch presses. The pointer that presses it keeps talking to
// it (drags, the release) wherever the pointer then goes.
#include <cstdint>

#include "platform/math.h"
#include "platform/ui/ui_rect.h"

namespace gw {

struct PointerEvent {
  int64_t pointer = 0;  // the mouse or one finger
  Vector2 position;     // screen pixels, origin top-left
  ScreenRect rect;      // the target's rect now
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // A target that is not interactable still stops the pointer but ignores it.
  virtual bool Interactable() const = 0;
  virtual void PointerDown(const PointerEvent& e) = 0;
  virtual void PointerDrag(const PointerEvent&) {}
  // `over`: released over this same target.
  virtual void PointerUp(const PointerEvent& e, bool over) = 0;
};

}  // namespace gw
