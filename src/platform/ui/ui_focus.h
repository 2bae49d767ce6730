#pragma once
// Keyboard and game-controller navigation of the buttons on screen, as desktop players expect:
// the arrows or the d-pad move a focus ring to the nearest button in that direction, Enter / A
// presses the focused button (held while the key is held), Esc / B presses the topmost
// cancel button (UiNavigation). The first navigation key only shows the ring; the mouse hides it.
//
// Only buttons a tap could reach are candidates: active, interactable, and not covered at their
// centre by something else (a lock over a level, a dialog's backdrop over the panel behind it).
// Put it on an object under the canvas drawn last, so the ring lies over every panel.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class Button;

class UiFocus : public Behaviour, public UiGraphic {
 public:
  static void Describe(Reflection<UiFocus>& r);

  // Virtual buttons (data/settings/controls.json maps keys and the pad onto them).
  std::string upButton = "UiUp";
  std::string downButton = "UiDown";
  std::string leftButton = "UiLeft";
  std::string rightButton = "UiRight";
  std::string submitButton = "UiSubmit";
  std::string cancelButton = "UiCancel";
  // When set, only buttons under these objects take the focus: a play screen whose own buttons
  // answer keys of their own lets the ring move only on its panels.
  std::vector<Ref<GameObject>> panels;
  Color ringColor{1, 1, 1, 1};
  float ringMargin = 10; // layout units around the focused button

  void Update() override;
  void OnDisable() override;
  void Paint(const UiLayout& layout) override;

  // The focused button, null when the ring is hidden.
  Button* focused() const;

 private:
  struct Candidate {
    Button* button;
    ScreenRect rect;
    float scale;
  };
  std::vector<Candidate> Candidates() const;
  const Candidate* Find(const std::vector<Candidate>& all, const Button* b) const;
  Button* FirstChoice(const std::vector<Candidate>& all) const;
  Button* Neighbour(const std::vector<Candidate>& all, const Candidate& from, Vector2 direction) const;
  void ReleaseHeld(bool click);

  Ref<Behaviour> focus_;
  Ref<Behaviour> held_;  // pressed by Enter / A, released when it comes up
  bool visible_ = false;
  Vector2 lastMouse_{-1, -1};
};

}  // namespace gw
