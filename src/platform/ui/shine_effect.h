#pragma once
// A bright band sweeping across a button now and then, to draw the eye (the next level to play).
// Purely visual; it draws over the graphics listed before it on the same object.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class ShineEffect : public Behaviour, public UiGraphic {
 public:
  static void Describe(Reflection<ShineEffect>& r);

  Color color{1, 1, 1, 0.45f};
  float width = 0.3f;          // of the button's width
  float sweepSeconds = 0.8f;   // one pass, left to right
  float pauseSeconds = 1.6f;   // between passes

  void Paint(const UiLayout& layout) override;
};

}  // namespace gw
