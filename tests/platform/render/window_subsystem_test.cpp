// The window's events reach the engine: quitting, going to the background and coming back, and
// every event to the listeners.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/screen.h"
#include "render_fixture.h"

namespace gw::test {
namespace {

// Both callbacks write to one list, so a test checks the order between pause and focus calls as
// well as their number.
class FocusProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
};

// The event only joins SDL's queue here; its effect shows once a frame has run. Fields other than
// the type and the window event stay zero, the window id among them.
void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

class WindowSubsystemTest : public RenderTest {
 protected:
  FocusProbe* Probe() { return engine().CreateObject("Probe")->AddComponent<FocusProbe>(); }
};

TEST_F(WindowSubsystemTest, TheOffscreenSurfaceSetsTheScreenSize) {
  EXPECT_EQ(Screen::width, kWidth);
  EXPECT_EQ(Screen::height, kHeight);
  EXPECT_TRUE(windows_->window().offscreen());
}

// The SDL window events to push, in order, and the exact calls the probe must have recorded
// afterwards. An empty list of calls means that nothing may be heard.
struct BackgroundCase {
  std::vector<Uint8> events;
  std::vector<std::string> calls;
};

class WindowBackgroundTest : public WindowSubsystemTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(WindowBackgroundTest, GoingToTheBackgroundPausesOnceAndComingBackResumes) {
  FocusProbe* probe = Probe();
  // The whole sequence is queued before a single frame runs, so the changes are worked through in
  // order within that frame and are not merged into their end state.
  for (Uint8 e : GetParam().events) PushWindowEvent(e);
  world_->Frames(1);
  EXPECT_EQ(probe->calls, GetParam().calls);
}

// The last case gains a focus that was not lost before, so it must not produce a resume.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowBackgroundTest,
    ::testing::Values(
        BackgroundCase{{SDL_WINDOWEVENT_FOCUS_LOST}, {"pause", "blur"}},
        BackgroundCase{{SDL_WINDOWEVENT_MINIMIZED}, {"pause", "blur"}},
        BackgroundCase{{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"pause", "blur", "resume", "focus"}},
        // Minimising takes the focus too: heard once, and back only when both are undone.
        BackgroundCase{{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED},
                       {"pause", "blur"}},
        BackgroundCase{{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
                        SDL_WINDOWEVENT_FOCUS_GAINED},
                       {"pause", "blur", "resume", "focus"}},
        BackgroundCase{{SDL_WINDOWEVENT_FOCUS_GAINED}, {}}));

TEST_F(WindowSubsystemTest, ClosingTheWindowAsksTheEngineToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // Checked before the frame to show that the request comes from handling the queued event, not
  // from pushing it.
  EXPECT_FALSE(engine().quitRequested());
  world_->Frames(1);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(WindowSubsystemTest, ListenersHearEveryEventUntilRemoved) {
  std::vector<SDL_Keycode> heard;
  int id = windows_->AddEventListener([&](const SDL_Event& e) {
    // The listener hears other kinds of event too, so it keeps only key presses.
    if (e.type == SDL_KEYDOWN) heard.push_back(e.key.keysym.sym);
  });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_q;
  SDL_PushEvent(&key);
  world_->Frames(1);
  windows_->RemoveEventListener(id);
  // SDL copies an event when it is pushed, so the same variable can be sent again. This second
  // press must go unheard, leaving one entry in the list.
  SDL_PushEvent(&key);
  world_->Frames(1);
  EXPECT_EQ(heard, std::vector<SDL_Keycode>{SDLK_q});
}

}  // namespace
}  // namespace gw::test
