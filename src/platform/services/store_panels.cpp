/*
 * Shows the rating dialog and the update progress panel, each on its own overlay root. Open builds
 * the objects and stores the callback; a button click or the clock later ends the panel, destroys
 * its root and calls back once. In both classes a filled done_ means the panel is still running.
 */
#include "platform/services/store_panels.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/services/overlay_builder.h"
#include "platform/services/url_opener.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace gw {

using namespace overlay;

namespace {
const Color kDim{0, 0, 0, 0.6f};
constexpr float kBarWidth = 600;
}  // namespace

// MakeButton finds the click methods by these names, so they must match the strings passed in
// Open.
void RatingDialog::Describe(Reflection<RatingDialog>& r) {
  r.method("Rate", &RatingDialog::Rate).method("NotNow", &RatingDialog::NotNow);
}

// The callback must not be empty, because Finish takes an empty done_ as already finished and
// would leave the dialog up.
RatingDialog* RatingDialog::Open(std::string storePage, std::function<void()> done) {
  GameObject* root = Root("RatingDialog");
  auto* dialog = root->AddComponent<RatingDialog>();
  dialog->storePage_ = std::move(storePage);
  dialog->done_ = std::move(done);
  Fill(Child(root, "Dim", {0, 0}, {1, 1}, {0, 0}, {0, 0}), kDim);
  GameObject* card = Child(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 300});
  Fill(card, kCard, "rounded");
  Label(Child(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -60}, {500, 50}), "Enjoying Groundwork?", 32, kInk, true);
  Label(Child(card, "Stars", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {500, 50}), "* * * * *", 40, {0.9f, 0.6f, 0.05f, 1}, true);
  const TypeInfo& type = TypeRegistry::Of<RatingDialog>();
  MakeButton(Child(card, "NotNow", {0.5f, 0}, {0.5f, 0}, {-130, 60}, {220, 60}), "Not now", {0.8f, 0.8f, 0.78f, 1}, dialog, type, "NotNow");
  MakeButton(Child(card, "Rate", {0.5f, 0}, {0.5f, 0}, {130, 60}, {220, 60}), "Rate", kAccent, dialog, type, "Rate");
  return dialog;
}

void RatingDialog::Rate() {
  UrlOpener::Open(storePage_);
  Finish();
}

void RatingDialog::NotNow() { Finish(); }

void RatingDialog::Finish() {
  if (!done_) return;
  // Moved out and cleared before the call, so a second click finds nothing to do and the callback
  // runs once.
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  Destroy(gameObject());
  done();
}

UpdatePanel* UpdatePanel::Open(int versionCode, double seconds, std::function<void()> done) {
  GameObject* root = Root("UpdatePanel");
  auto* panel = root->AddComponent<UpdatePanel>();
  panel->startedAt_ = Time::realtimeSinceStartup;
  panel->seconds_ = seconds;
  panel->done_ = std::move(done);
  Fill(Child(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}), {0.1f, 0.14f, 0.2f, 1});
  Label(Child(root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 60}),
        "Updating Groundwork to version " + std::to_string(versionCode), 36, {1, 1, 1, 1}, true);
  Fill(Child(root, "Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {kBarWidth, 18}), {0.3f, 0.34f, 0.4f, 1});
  // The bar starts at the track's left end with its pivot on the left edge, so widening it grows
  // it to the right.
  panel->bar_ = Fill(Child(root, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {-kBarWidth / 2, -20}, {0, 18}, {0, 0.5f}), kAccent);
  return panel;
}

void UpdatePanel::Update() {
  if (!done_) return;
  // The fraction of the run that has passed: opened at 10 with 4 seconds to run, a clock of 11
  // gives 0.25 and a bar 150 wide. The 0.01 floor avoids dividing by zero.
  double f = std::clamp((Time::realtimeSinceStartup - startedAt_) / std::max(seconds_, 0.01), 0.0, 1.0);
  bar_->gameObject()->GetComponent<UiRect>()->sizeDelta.x = static_cast<float>(kBarWidth * f);
  if (f < 1) return;
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  Destroy(gameObject());
  done();
}

}  // namespace gw

using gw::RatingDialog;
GW_REGISTER_COMPONENT(RatingDialog)
using gw::UpdatePanel;
GW_REGISTER_COMPONENT(UpdatePanel)
