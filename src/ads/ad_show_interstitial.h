#pragma once
// The game's layer over the ad service's interstitials: a short panel announcing the ad, the
// medium rectangle beside it, and the flags other screens read. `adClicked` keeps the app-open
// ad away for a while after any interstitial or rewarded request (10 s and 35 s of game time;
// one expiry, the latest); `splashIntersWork` lets the service use its splash interstitial units
// until the menu has opened. One object for the run: later copies remove themselves at creation.
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/routine.h"

namespace gw {

class AdShowInterstitial : public Behaviour {
 public:
  static void Describe(Reflection<AdShowInterstitial>& r);
  static AdShowInterstitial* instance;
  static bool adClicked;
  static bool splashIntersWork;

  static constexpr float kInterstitialClickSeconds = 10;
  static constexpr float kRewardedClickSeconds = 35;
  static constexpr float kAnnounceSeconds = 0.8f;

  Ref<GameObject> adShowPanel;
  Ref<GameObject> loadingPanelOpen;

  void Awake() override;
  void OnDestroy() override;

  // Shows an interstitial after its announcing panel; with `mrec` the medium rectangle goes up
  // with it (or alone, when no interstitial is ready).
  void Show_Interstitial(bool mrec);
  void LoadingPanelWithSideBanner();
  void ADClickedHandleFunc(float waitSec);
  void ADClickStatus(float waitSec);
  bool showingRoutineRunning() const { return announcing_; }

 private:
  Routine AdShowing(bool mrec);
  Routine ClearClickFlag();
  bool announcing_ = false;
  bool clearing_ = false;
  double clickedUntil_ = 0;
};

}  // namespace gw
