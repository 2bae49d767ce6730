#pragma once
// The interstitial and rewarded flows. For now an interstitial request goes to the ad service,
// which has none ready; the flags that other screens read are kept here.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class AdShowInterstitial : public Behaviour {
 public:
  static void Describe(Reflection<AdShowInterstitial>& r);
  static AdShowInterstitial* instance;
  // An ad was clicked and the player left the game for it (no app-open ad on return).
  static bool adClicked;
  static bool splashIntersWork;

  void Awake() override;
  void OnDestroy() override;

  // Shows an interstitial; with `mrec` the medium rectangle goes up with it.
  void Show_Interstitial(bool mrec);
};

}  // namespace gw
