/*
 * Builds one ad panel at a time and drives it from the real-time clock. Open tears down an older
 * panel, sets the fields and builds the objects; from then on Update derives what is shown from
 * the time since openedAt_, so uneven frames cost no accuracy. RewardEarned and Closed go to the
 * current AdNetwork through ScreenEvent, at most once per panel, guarded by rewarded_ and closed_.
 */
#include "platform/services/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/services/ad_network.h"
#include "platform/services/overlay_builder.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace gw {

namespace {

using namespace overlay;

const Color kBackdrop{0.03f, 0.04f, 0.06f, 0.96f};

std::string Title(AdFormat f) {
  switch (f) {
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::AppOpen: return "Welcome back";
    default: return "Advertisement";
  }
}

Ref<AdScreen>& Live() {
  static Ref<AdScreen> live;
  return live;
}

}  // namespace

// The name must match the one Build gives MakeButton, or the button finds no operation.
void AdScreen::Describe(Reflection<AdScreen>& r) { r.method("Close", &AdScreen::Close); }

AdScreen* AdScreen::Open(int ad, AdFormat format, AdScreenTiming timing, const std::string& creative) {
  CloseAll();
  GameObject* root = Root("AdScreen");
  auto* screen = root->AddComponent<AdScreen>();
  screen->ad_ = ad;
  screen->format_ = format;
  screen->timing_ = timing;
  screen->openedAt_ = Time::realtimeSinceStartup;
  // Build reads format_ and runs Update, which needs ad_, timing_ and openedAt_, so the fields
  // come first.
  screen->Build(creative);
  Live() = screen;
  return screen;
}

void AdScreen::CloseAll() {
  if (AdScreen* s = Showing()) Engine::Get().DestroyImmediate(s->gameObject());
  Live() = nullptr;
}

AdScreen* AdScreen::Showing() {
  return Live().get();
}

void AdScreen::Build(const std::string& creative) {
  GameObject* root = gameObject();
  // The backdrop takes every press, so nothing of the game below can be touched.
  Fill(Child(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}), kBackdrop);
  GameObject* card = Child(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 460});
  Fill(card, kCard, "rounded");
  GameObject* badge = Child(card, "Badge", {0, 1}, {0, 1}, {24, -20}, {64, 36}, {0, 1});
  Fill(badge, kAccent, "rounded");
  Label(Child(badge, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Ad", 22, kInk, true);
  Label(Child(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -90}, {700, 50}), Title(format_), 34, kInk, true);
  Label(Child(card, "Creative", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {720, 120}), creative, 30, kInk);
  Fill(Child(card, "Track", {0.5f, 0}, {0.5f, 0}, {0, 110}, {700, 14}), {0.75f, 0.75f, 0.72f, 1});
  // A left pivot at -350, the left end of the 700-wide track, makes the bar grow to the right as
  // Update widens it.
  progress_ = Fill(Child(card, "Progress", {0.5f, 0}, {0.5f, 0}, {-350, 110}, {0, 14}, {0, 0.5f}), kAccent);
  countdown_ = Label(Child(card, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 60}, {700, 40}), "", 24, kInk);
  closeButton_ = Child(root, "Close", {1, 1}, {1, 1}, {-30, -30}, {150, 56}, {1, 1});
  MakeButton(closeButton_, "X  Close", {1, 1, 1, 0.95f}, this, TypeRegistry::Of<AdScreen>(), "Close");
  closeButton_->SetActive(false);
  Update();
}

std::string AdScreen::CountdownText(double left) const {
  int secs = static_cast<int>(std::ceil(left));
  if (format_ == AdFormat::Rewarded)
    return left > 0 ? "Reward in " + std::to_string(secs) + " s" + (closable_ ? "  (closing now gives no reward)" : "")
                    : "Reward earned";
  // Elapsed time is length - left: with length 15, closableAfter 5 and left 12.5 that is 2.5 s, so
  // ceil(5 - 2.5) shows 3 s.
  if (!closable_) return "You can close this ad in " + std::to_string(
                             static_cast<int>(std::ceil(timing_.closableAfter - (timing_.length - left)))) + " s";
  return left > 0 ? "Ad ends in " + std::to_string(secs) + " s" : "";
}

void AdScreen::Update() {
  if (closed_) return;
  double elapsed = Time::realtimeSinceStartup - openedAt_;
  double left = std::max(0.0, timing_.length - elapsed);
  // Checked before the close input, so in a frame where both happen the reward is queued ahead of
  // Closed.
  if (!rewarded_ && format_ == AdFormat::Rewarded && left <= 0) {
    rewarded_ = true;
    if (AdNetwork* n = AdNetwork::Current()) n->ScreenEvent(ad_, AdEventKind::RewardEarned);
  }
  // The end of the ad frees the button too: with length 10 and closableAfter 30 it shows at 10 s.
  if (!closable_ && (elapsed >= timing_.closableAfter || left <= 0)) {
    closable_ = true;
    closeButton_->SetActive(true);
  }
  if (countdown_) countdown_->text = CountdownText(left);
  if (progress_) {
    auto* r = progress_->gameObject()->GetComponent<UiRect>();
    // With length 20, 5 s give 700 * 0.25 = 175. The 0.01 floor avoids a division by zero and the
    // min stops the bar at the track's end.
    r->sizeDelta.x = static_cast<float>(700 * std::min(1.0, elapsed / std::max(timing_.length, 0.01)));
  }
  if (closable_ && (Input::GetKeyDown("escape") || Input::GetButtonDown("Cancel"))) Close();
}

void AdScreen::Close() {
  if (!closable_ || closed_) return;
  closed_ = true;
  if (AdNetwork* n = AdNetwork::Current()) n->ScreenEvent(ad_, AdEventKind::Closed);
  if (Live().get() == this) Live() = nullptr;
  // Close runs inside the panel's own Update or its button's call, hence Destroy here where
  // CloseAll uses DestroyImmediate.
  Engine::Get().Destroy(gameObject());
}

}  // namespace gw

using gw::AdScreen;
GW_REGISTER_COMPONENT(AdScreen)
