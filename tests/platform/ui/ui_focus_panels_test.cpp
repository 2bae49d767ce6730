// A focus ring held to its panels: the HUD's own buttons never take it, the panel's do, with the
// panel's starting button first.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

// Hud is visible from the start and Panel is hidden. Positive y is up, so Go at 60 sits above Back
// at -60. Focus stretches over the whole canvas and lists Panel as its one panel.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hud", "components": [{"type": "UiRect", "anchoredPosition": [0, 250], "sizeDelta": [200, 80]},
                                   {"type": "Image"}, {"type": "Button"}]},
    {"name": "Panel", "active": false, "components": [{"type": "UiRect", "sizeDelta": [400, 300]}],
     "children": [
       {"name": "Go", "components": [{"type": "UiRect", "anchoredPosition": [0, 60], "sizeDelta": [200, 60]},
                                     {"type": "Image"}, {"type": "Button"}, {"type": "UiNavigation", "startHere": true}]},
       {"name": "Back", "components": [{"type": "UiRect", "anchoredPosition": [0, -60], "sizeDelta": [200, 60]},
                                       {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Focus", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "UiFocus", "panels": ["/Canvas/Panel"]}]}]}]})";

struct Scene : UiWorld {
  UiFocus* focus = nullptr;
  Scene() {
    // A fatal assertion cannot be used in a constructor, so a failed load is noted here and the
    // test itself checks focus before using it.
    EXPECT_EQ("", Load(kScene));
    focus = Find<UiFocus>("/Canvas/Focus");
  }
  // One frame with the button down and one with it up, so that pressing the same button twice
  // gives two separate presses.
  void Press(const std::string& button) {
    Input::SetButton(button, true);
    Frames(1);
    Input::SetButton(button, false);
    Frames(1);
  }
};

TEST(UiFocusPanels, OnlyThePanelsButtonsTakeTheRing) {
  Scene s;
  ASSERT_NE(nullptr, s.focus);
  s.Press("UiDown");
  s.Press("UiUp");
  EXPECT_EQ(nullptr, s.focus->focused()) << "no panel up: the HUD button is not a stop";

  GameObject::Find("/Canvas/Panel")->SetActive(true);
  // With nothing focused yet, this key makes the ring appear on Go and does not also move it on to
  // Back.
  s.Press("UiDown");
  EXPECT_EQ(s.Find<Button>("/Canvas/Panel/Go"), s.focus->focused()) << "the first key shows the starting button";
  s.Press("UiDown");
  EXPECT_EQ(s.Find<Button>("/Canvas/Panel/Back"), s.focus->focused());
  // The first press moves from Back to Go; the second finds nothing above on the panel, although
  // Hud lies higher on the screen.
  s.Press("UiUp");
  s.Press("UiUp");
  EXPECT_EQ(s.Find<Button>("/Canvas/Panel/Go"), s.focus->focused()) << "up from the top stays on the panel";
}

}  // namespace
}  // namespace gw::test
