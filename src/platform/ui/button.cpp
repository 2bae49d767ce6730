/*
 * Turns pointer events and a virtual button's edges into one pressed state and calls the bindings
 * when that state changes. Pointers are counted, and a hold from the virtual button is a separate
 * flag; the button is pressed while either holds. onPress runs when the first hold begins and
 * onRelease when the last one ends.
 */
#include "platform/ui/button.h"

#include "platform/input.h"

namespace gw {

void Button::Describe(Reflection<Button>& r) {
  r.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("virtualButton", &Button::virtualButton)
      .method("Click", &Button::Click);
}
GW_REGISTER_COMPONENT(Button)

void Button::InvokeAll(const std::vector<Binding>& bindings) {
  for (const Binding& b : bindings) b.Invoke();
}

void Button::Click() { InvokeAll(onClick); }

Color Button::tint() const {
  // Disabled wins over pressed, and pressed over hovered.
  if (!interactable) return disabledColor;
  if (pressed()) return pressedColor;
  return hovered_ ? highlightedColor : normalColor;
}

void Button::Pressed() { InvokeAll(onPress); }

void Button::Released(bool click) {
  InvokeAll(onRelease);
  if (click) Click();
}

void Button::PointerDown(const PointerEvent&) {
  // Read before the count goes up: a second finger, or a touch while a key already holds the
  // button, must not call onPress again.
  bool wasPressed = pressed();
  if (++pointers_ == 1 && !virtualButton.empty()) {
    // If the virtual button is already down, this touch makes no new down edge, so there is none
    // for Update to skip.
    ownDownPending_ = !Input::GetButton(virtualButton);
    Input::SetButton(virtualButton, true);
  }
  if (!wasPressed) Pressed();
}

void Button::PointerUp(const PointerEvent&, bool over) {
  if (pointers_ == 0) return;  // already let go when it was hidden
  if (--pointers_ == 0 && !virtualButton.empty()) Input::SetButton(virtualButton, false);
  // While the virtual button still holds it, the release is left to Update.
  if (!pressed()) Released(over);
}

void Button::Update() {
  if (virtualButton.empty()) return;
  if (Input::GetButtonDown(virtualButton)) {
    // The down edge of a hold this button made itself is not a second press.
    if (ownDownPending_) {
      ownDownPending_ = false;
    } else if (!pressed() && interactable) {
      heldByVirtual_ = true;
      Pressed();
    }
  } else if (heldByVirtual_ && !Input::GetButton(virtualButton)) {
    heldByVirtual_ = false;
    // A key has no position to be over the button, so letting it go counts as a click.
    Released(true);
  }
}

void Button::OnDisable() {
  ownDownPending_ = false;
  hovered_ = false;
  if (!pressed()) return;
  if (pointers_ > 0 && !virtualButton.empty()) Input::SetButton(virtualButton, false);
  // Both holds are cleared before the release bindings run, so they see the button as not pressed.
  pointers_ = 0;
  heldByVirtual_ = false;
  Released(false);
}

}  // namespace gw
