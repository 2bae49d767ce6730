/*
 * Loads the menu behind the first screen and polls the load each frame, showing the hint and
 * accepting input once it is ready.
 */
#include "frontend/splash_screen.h"

#include "platform/engine.h"
#include "platform/input.h"

namespace gw {

void SplashScreen::Describe(Reflection<SplashScreen>& r) {
  r.field("tapHint", &SplashScreen::tapHint).method("Continue", &SplashScreen::Continue);
}

void SplashScreen::Start() {
  load_ = Engine::Get().scenes().LoadSceneAsync("Mainmenu");
  load_->allowSceneActivation = false;
  if (tapHint) tapHint->SetActive(false);
}

void SplashScreen::Update() {
  if (!load_ || load_->isDone()) return;
  // A load held by allowSceneActivation stops at 0.9, so waiting for isDone() here would never
  // end. Input before that point is ignored, not remembered.
  bool ready = load_->progress() >= 0.9f;
  if (tapHint) tapHint->SetActive(ready);
  if (ready && (Input::GetMouseButtonDown(0) || Input::GetKeyDown("space") || Input::GetKeyDown("return")))
    Continue();
}

void SplashScreen::Continue() {
  if (load_) load_->allowSceneActivation = true;
}

}  // namespace gw

using gw::SplashScreen;
GW_REGISTER_COMPONENT(SplashScreen)
