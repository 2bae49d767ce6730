#pragma once
// A thumb stick on the screen: a knob dragged inside a circle. While held it writes its vector
// to two named axes; let go it writes zeros. Its vector is the drag while held and otherwise
// follows those axes, so keys and game controllers mapped onto them move it too.
#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class OnScreenJoystick : public Behaviour, public UiGraphic, public PointerTarget {
 public:
  static void Describe(Reflection<OnScreenJoystick>& r);

  std::string axisX = "Horizontal";  // empty: not written
  std::string axisY = "Vertical";
  Color baseColor{1, 1, 1, 0.5f};
  Color knobColor{1, 1, 1, 0.85f};

  // Right and up positive; length at most 1.
  Vector2 inputVector() const;
  bool held() const { return held_; }

  void Paint(const UiLayout& layout) override;
  bool Interactable() const override { return true; }
  void PointerDown(const PointerEvent& e) override;
  void PointerDrag(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e, bool over) override;
  void OnDisable() override;

 private:
  void Follow(const PointerEvent& e);
  void Write(const Vector2& v);
  void LetGo();

  bool held_ = false;
  int64_t pointer_ = 0;
  Vector2 drag_{0, 0};
};

}  // namespace gw
