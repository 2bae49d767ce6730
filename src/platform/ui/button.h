#pragma once
// A pressable control. Pressing calls onPress, letting go calls onRelease wherever the pointer
// is, and letting go over the button also calls onClick. The Image on the same object shows the
// state through the tints.
//
// A button may stand for a virtual button (virtualButton): while a pointer holds it the virtual
// button is held, and when something else takes the virtual button down (a key, a game
// controller) the button is pressed as if touched. That is how the drive pedals reach the
// machines and how keys reach the heads-up display.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/pointer_target.h"

namespace gw {

class Button : public Behaviour, public PointerTarget {
 public:
  static void Describe(Reflection<Button>& r);

  bool interactable = true;
  std::vector<Binding> onClick;
  std::vector<Binding> onPress;
  std::vector<Binding> onRelease;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color highlightedColor{1.12f, 1.12f, 1.12f, 1};  // under the mouse: a little brighter
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  std::string virtualButton;

  // Calls the onClick bindings.
  void Click();
  bool pressed() const { return pointers_ > 0 || heldByVirtual_; }
  bool hovered() const { return hovered_; }
  // The UI tells the button under the mouse (and the one it left).
  void SetHovered(bool on) { hovered_ = on; }
  Color tint() const;

  bool Interactable() const override { return interactable; }
  void PointerDown(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e, bool over) override;

  void Update() override;
  // Hiding a held button lets go of it (onRelease, no click), so nothing stays pressed.
  void OnDisable() override;

 private:
  void Pressed();
  void Released(bool click);
  static void InvokeAll(const std::vector<Binding>& bindings);

  int pointers_ = 0;
  bool heldByVirtual_ = false;
  bool ownDownPending_ = false;
  bool hovered_ = false;  // its own hold of the virtual button is still to show as a down edge
};

}  // namespace gw
