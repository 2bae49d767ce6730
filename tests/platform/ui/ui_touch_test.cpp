/*
 * Drives the on-screen stick and a button with made-up SDL finger events. TouchWorld puts both
 * controls on one canvas and binds the button's click to a recorder. Finger hands an event
 * straight to the UI system and Frames then lets the controls act on it, so the checks come after
 * a frame has run. The stick's result is read from the Input axes, the button's from the
 * recorder's list of calls.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/ui_call_recorder.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

// A stick on the left (centre 200, 520) and a horn button on the right (centre 1080, 520).
struct TouchWorld : UiWorld {
  UiCallRecorder* rec;
  OnScreenJoystick* stick;
  TouchWorld() {
    rec = Create("Recorder")->AddComponent<UiCallRecorder>();
    GameObject* canvas = Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* s = Create("Stick", canvas);
    auto* sr = s->AddComponent<UiRect>();
    // The anchors are left at their defaults, and the offset counts from the screen centre with y
    // up: x = 640 - 440 = 200, y = 360 + 160 = 520.
    sr->anchoredPosition = {-440, -160};
    sr->sizeDelta = {200, 200};
    stick = s->AddComponent<OnScreenJoystick>();
    GameObject* b = Create("Horn", canvas);
    b->AddComponent<UiRect>()->anchoredPosition = {440, -160};
    Binding hit;
    hit.target = rec;
    hit.method = TypeRegistry::Of<UiCallRecorder>().FindMethod("Hit");
    b->AddComponent<Button>()->onClick.push_back(hit);
  }
  // Screen pixels in, normalised touch coordinates out, as SDL reports fingers.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 1280;
    e.tfinger.y = y / 720;
    ui->HandleEvent(e);
  }
};

TEST(UiTouch, TwoFingersWorkTheStickAndAButtonAtOnce) {
  TouchWorld w;
  w.Finger(SDL_FINGERDOWN, 1, 200, 520);
  // The stick is 200 wide, so 50 pixels right of its centre is half of its reach of 100.
  w.Finger(SDL_FINGERMOTION, 1, 250, 520);
  w.Frames(1);
  EXPECT_TRUE(w.stick->held());
  EXPECT_NEAR(0.5f, Input::GetAxis("Horizontal"), 1e-4);

  w.Finger(SDL_FINGERDOWN, 2, 1080, 520);
  w.Finger(SDL_FINGERUP, 2, 1080, 520);  // a tap within one frame
  w.Finger(SDL_FINGERMOTION, 1, 200, 420);
  w.Frames(1);
  EXPECT_EQ((std::vector<std::string>{"Hit"}), w.rec->calls);
  EXPECT_TRUE(w.stick->held()) << "the other finger's tap leaves the stick alone";
  EXPECT_NEAR(0, Input::GetAxis("Horizontal"), 1e-4);
  EXPECT_NEAR(1, Input::GetAxis("Vertical"), 1e-4);

  w.Finger(SDL_FINGERUP, 1, 200, 420);
  w.Frames(1);
  EXPECT_FALSE(w.stick->held());
  EXPECT_EQ(0, Input::GetAxis("Vertical"));
}

TEST(UiTouch, EventsOtherThanFingersAreIgnored) {
  TouchWorld w;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  w.ui->HandleEvent(key);
  // The point lies on the horn, so this would count as a click if a release alone were enough.
  w.Finger(SDL_FINGERUP, 5, 1080, 520);  // a release never pressed
  w.Frames(1);
  EXPECT_TRUE(w.rec->calls.empty());
}

}  // namespace
}  // namespace gw::test
