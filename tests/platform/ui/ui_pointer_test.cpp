/*
 * Checks which button a press reaches and which of its bindings run, using a scene whose buttons
 * call a recorder. Pointer events act at once, while virtual buttons are read at an input step, so
 * tests of the latter run frames. Press, release and click are separate binding lists: the
 * recorder's call list shows both which ones ran and in what order. UiClick is tested as a third
 * route, which finds a button by its path and explains a refusal in words.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_call_recorder.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

// Two overlapping 200x200 buttons, Upper drawn over Lower where x is 640..740, and a full-screen
// cover panel, hidden at first.
const char* kScene = R"({"objects": [
  {"name": "Recorder", "components": [{"type": "UiCallRecorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Lower", "components": [
      {"type": "UiRect", "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "rounded"},
      {"type": "Button", "onClick": [{"call": "/Recorder:UiCallRecorder.Say", "arg": "lower"}]}]},
    {"name": "Upper", "components": [
      {"type": "UiRect", "anchoredPosition": [100, 0], "sizeDelta": [200, 200]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"call": "/Recorder:UiCallRecorder.Say", "arg": "upper"}]}]},
    {"name": "Cover", "active": false, "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}]},
    {"name": "Bed", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 100]},
      {"type": "Image"},
      {"type": "Button", "virtualButton": "BedUp",
       "onPress": [{"call": "/Recorder:UiCallRecorder.Flag", "arg": true}],
       "onRelease": [{"call": "/Recorder:UiCallRecorder.Flag", "arg": false}],
       "onClick": [{"call": "/Recorder:UiCallRecorder.Hit"}]}]}
  ]}]})";

// The bed button's centre, on a 720-high screen.
constexpr float kBedX = 100, kBedY = 620;

// Loads the scene anew for each test. Load returns an empty string on success and otherwise a
// message, which the expectation prints.
struct Scene : UiWorld {
  UiCallRecorder* rec = nullptr;
  Scene() {
    std::string error = Load(kScene);
    EXPECT_EQ("", error);
    rec = Find<UiCallRecorder>("/Recorder");
  }
  GameObject* Object(const std::string& path) { return GameObject::Find(path); }
  // Down and up at the same point with no frame between them.
  void Tap(float x, float y) {
    MouseDown(x, y);
    MouseUp(x, y);
  }
};

using Calls = std::vector<std::string>;

// change alters the loaded scene before the tap; an empty expected list means the press reached no
// binding.
struct HitCase {
  const char* name;
  std::function<void(Scene&)> change;
  Calls expected;  // after a tap where the two buttons overlap
};

class UiHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(UiHitTest, TheTopmostActiveElementTakesThePress) {
  Scene s;
  ASSERT_NE(nullptr, s.rec);
  GetParam().change(s);
  // Lower spans x 540..740 and Upper 640..840, so 700 lies on both.
  s.Tap(700, 360);
  EXPECT_EQ(GetParam().expected, s.rec->calls);
}

// An element takes the press through its Image, whether or not its Button can react. That is why a
// disabled or non-interactable Upper still keeps the press from Lower, while an inactive one does
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiHitTest,
    ::testing::Values(
        HitCase{"UpperIsOnTop", [](Scene&) {}, {"Say upper"}},
        HitCase{"InactiveUpperIsIgnored", [](Scene& s) { s.Object("/Canvas/Upper")->SetActive(false); }, {"Say lower"}},
        HitCase{"NonInteractableUpperSwallowsIt",
                [](Scene& s) { s.Object("/Canvas/Upper")->GetComponent<Button>()->interactable = false; }, {}},
        HitCase{"UpperWithDisabledButtonStillCovers",
                [](Scene& s) { s.Object("/Canvas/Upper")->GetComponent<Button>()->SetEnabled(false); }, {}},
        HitCase{"ShownCoverBlocks", [](Scene& s) { s.Object("/Canvas/Cover")->SetActive(true); }, {}},
        HitCase{"CoverThatIsNoRaycastTargetLetsThrough",
                [](Scene& s) {
                  // Cover comes after both buttons among the canvas's children, so once shown it
                  // lies on top of them. Turning off raycastTarget leaves it drawn but lets the
                  // press through.
                  GameObject* cover = s.Object("/Canvas/Cover");
                  cover->SetActive(true);
                  cover->GetComponent<Image>()->raycastTarget = false;
                },
                {"Say upper"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiHitTest, OnlyTheButtonUnderThePointerIsPressed) {
  Scene s;
  // 600 is on Lower alone, 800 on Upper alone, and 1000 is past the right edge of both.
  s.Tap(600, 360);
  s.Tap(800, 360);
  s.Tap(1000, 360);  // nothing there
  EXPECT_EQ((Calls{"Say lower", "Say upper"}), s.rec->calls);
}

TEST(UiHitTest, AHigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
  UiWorld w;
  GameObject* recorder = w.Create("Recorder");
  auto* rec = recorder->AddComponent<UiCallRecorder>();
  // Builds a canvas with one button in the middle, whose click says the given word, and returns
  // the canvas so that its order can be changed later.
  auto makeButton = [&](const char* canvasName, int sortOrder, const char* word) {
    GameObject* c = w.Create(canvasName);
    c->AddComponent<Canvas>()->sortOrder = sortOrder;
    GameObject* b = w.Create("Button", c);
    b->AddComponent<UiRect>();
    Binding bind;
    bind.target = rec;
    bind.method = TypeRegistry::Of<UiCallRecorder>().FindMethod("Say");
    bind.arg = word;
    b->AddComponent<Button>()->onClick.push_back(bind);
    return c->GetComponent<Canvas>();
  };
  // The front canvas is created first, so an answer based on creation order would choose the wrong
  // button.
  Canvas* front = makeButton("Front", 5, "front");
  makeButton("Back", 0, "back");
  w.MouseDown(640, 360);
  w.MouseUp(640, 360);
  // -1 is below the 0 of the other canvas, so the second click must go to "back"; the order is not
  // fixed at creation.
  front->sortOrder = -1;
  w.MouseDown(640, 360);
  w.MouseUp(640, 360);
  EXPECT_EQ((Calls{"Say front", "Say back"}), rec->calls);
}

// The press is made on the bed button in each case; the moves and the release point are what vary.
struct PressCase {
  const char* name;
  std::vector<Vector2> movesWhileHeld;
  Vector2 release;
  Calls expected;
};

class UiPressRelease : public ::testing::TestWithParam<PressCase> {};

TEST_P(UiPressRelease, PressCallsOnPressAndReleaseCallsOnReleaseAndClickOnlyOverTheButton) {
  Scene s;
  auto* bed = s.Find<Button>("/Canvas/Bed");
  s.MouseDown(kBedX, kBedY);
  // onPress has run before the pointer moves or a frame passes.
  EXPECT_EQ((Calls{"Flag true"}), s.rec->calls);
  EXPECT_TRUE(bed->pressed());
  for (Vector2 p : GetParam().movesWhileHeld) s.MouseMove(p.x, p.y);
  s.MouseUp(GetParam().release.x, GetParam().release.y);
  EXPECT_EQ(GetParam().expected, s.rec->calls);
  EXPECT_FALSE(bed->pressed());
}

// Release runs wherever the pointer ends up, and click follows it only if that point is on the
// button that was pressed. Leaving and coming back still counts: x = 120 is inside 50..150. A
// release at (700, 360) lies on Upper, yet Upper does not get a click from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiPressRelease,
    ::testing::Values(PressCase{"ReleasedOver", {}, {kBedX, kBedY}, {"Flag true", "Flag false", "Hit"}},
                      PressCase{"ReleasedElsewhere", {}, {640, 100}, {"Flag true", "Flag false"}},
                      PressCase{"DraggedOutAndBack", {{640, 100}, {kBedX + 20, kBedY}}, {kBedX + 20, kBedY},
                                {"Flag true", "Flag false", "Hit"}},
                      PressCase{"ReleasedOverAnotherButton", {}, {700, 360}, {"Flag true", "Flag false"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiButton, AHeldButtonHoldsItsVirtualButton) {
  Scene s;
  s.MouseDown(kBedX, kBedY);
  s.Frames(1);  // the press is seen at the next input step
  EXPECT_TRUE(Input::GetButton("BedUp"));
  // Holding the button also puts BedUp down, and BedUp going down can itself press the button, so
  // a second "Flag true" would appear here if the two fed each other.
  EXPECT_EQ((Calls{"Flag true"}), s.rec->calls) << "its own virtual button does not press it again";
  s.MouseUp(kBedX, kBedY);
  s.Frames(1);
  EXPECT_FALSE(Input::GetButton("BedUp"));
  EXPECT_EQ((Calls{"Flag true", "Flag false", "Hit"}), s.rec->calls);
}

TEST(UiButton, ItsVirtualButtonGoingDownPressesIt) {
  Scene s;
  Input::SetButton("BedUp", true);
  s.Frames(1);
  EXPECT_EQ((Calls{"Flag true"}), s.rec->calls);
  EXPECT_TRUE(s.Find<Button>("/Canvas/Bed")->pressed());
  // Holding on for more frames does not repeat the press.
  s.Frames(3);
  Input::SetButton("BedUp", false);
  s.Frames(1);
  // With no pointer involved, letting go of the virtual button gives the release and also the
  // click.
  EXPECT_EQ((Calls{"Flag true", "Flag false", "Hit"}), s.rec->calls);
}

TEST(UiButton, AHiddenButtonIgnoresItsVirtualButton) {
  Scene s;
  s.Object("/Canvas/Bed")->SetActive(false);
  Input::SetButton("BedUp", true);
  s.Frames(2);
  EXPECT_TRUE(s.rec->calls.empty());
}

TEST(UiButton, HidingAHeldButtonLetsGoOfIt) {
  Scene s;
  s.MouseDown(kBedX, kBedY);
  s.Object("/Canvas/Bed")->SetActive(false);
  // The release runs inside SetActive, before another frame, so whatever onPress started is
  // stopped; no click goes with it.
  EXPECT_EQ((Calls{"Flag true", "Flag false"}), s.rec->calls);
  s.Frames(2);
  EXPECT_FALSE(Input::GetButton("BedUp")) << "not left held";
  // Shown again under the pointer, so the mouse-up lands on the button and could be mistaken for
  // the end of a click.
  s.Object("/Canvas/Bed")->SetActive(true);
  s.MouseUp(kBedX, kBedY);
  EXPECT_EQ((Calls{"Flag true", "Flag false"}), s.rec->calls) << "the release after that is not a click";
}

TEST(UiButton, PressedAndDisabledTintsFollowTheState) {
  Scene s;
  auto* bed = s.Find<Button>("/Canvas/Bed");
  EXPECT_EQ(bed->normalColor, bed->tint());
  s.MouseDown(kBedX, kBedY);
  EXPECT_EQ(bed->pressedColor, bed->tint());
  s.MouseUp(kBedX, kBedY);
  // Set after the release, so the disabled tint is checked on a button that is no longer held.
  bed->interactable = false;
  EXPECT_EQ(bed->disabledColor, bed->tint());
}

TEST(UiClick, TapsTheButtonAtThePath) {
  Scene s;
  // Starts as a non-empty text to show that success clears the message.
  std::string error = "unset";
  EXPECT_TRUE(UiClick("/Canvas/Bed", &error));
  EXPECT_EQ("", error);
  EXPECT_EQ((Calls{"Flag true", "Flag false", "Hit"}), s.rec->calls);
}

TEST(UiClick, ATappedButtonWithAVirtualButtonIsNotPressedAgainByIt) {
  Scene s;
  // The message is optional: a caller who does not need it passes null.
  ASSERT_TRUE(UiClick("/Canvas/Bed", nullptr));
  s.Frames(3);  // the virtual button's brief hold shows at the next input step
  EXPECT_EQ((Calls{"Flag true", "Flag false", "Hit"}), s.rec->calls);
}

// path is what UiClick is asked for, and expected is the complete message, path included.
struct ClickRefusal {
  const char* name;
  std::string path;
  std::function<void(Scene&)> change;
  std::string expected;
};

class UiClickRefused : public ::testing::TestWithParam<ClickRefusal> {};

TEST_P(UiClickRefused, SaysWhyAndCallsNothing) {
  Scene s;
  GetParam().change(s);
  std::string error;
  EXPECT_FALSE(UiClick(GetParam().path, &error));
  EXPECT_EQ(GetParam().expected, error);
  // A refused click must not run even the press binding.
  EXPECT_TRUE(s.rec->calls.empty());
}

// The cover is shown first so that the missing Button is the reason given, not its being inactive.
// The inactive case turns off the canvas, not the bed: a hidden parent is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiClickRefused,
    ::testing::Values(
        ClickRefusal{"NoObject", "/Canvas/Resume", [](Scene&) {}, "no object at /Canvas/Resume"},
        ClickRefusal{"NotAButton", "/Canvas/Cover", [](Scene& s) { s.Object("/Canvas/Cover")->SetActive(true); },
                     "/Canvas/Cover is not a button"},
        ClickRefusal{"Inactive", "/Canvas/Bed", [](Scene& s) { s.Object("/Canvas")->SetActive(false); },
                     "/Canvas/Bed is not active"},
        ClickRefusal{"Disabled", "/Canvas/Bed",
                     [](Scene& s) { s.Find<Button>("/Canvas/Bed")->SetEnabled(false); },
                     "/Canvas/Bed: its Button is disabled"},
        ClickRefusal{"NotInteractable", "/Canvas/Bed",
                     [](Scene& s) { s.Find<Button>("/Canvas/Bed")->interactable = false; },
                     "/Canvas/Bed: its Button is not interactable"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::test
