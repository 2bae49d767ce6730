#pragma once
// A maintainer's panel that tries each ad format by hand: at its start it asks for the service's
// top banner and keeps trying the app-open ad every 0.6 s until one has loaded; its buttons show
// an interstitial from a named network and a rewarded video. What it reports goes to the log and
// to the on-screen debug lines.
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/routine.h"

namespace gw {

class AdsTest : public Behaviour {
 public:
  static void Describe(Reflection<AdsTest>& r);
  static constexpr float kAppOpenRetrySeconds = 0.6f;

  void Start() override;

  void InterstialAds();
  void TesselInterstialAds();
  void ApplovinInterstialAds();
  void RewardedVideoAds();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void ShowAppOpeneAds();

 private:
  Routine ShowAppOpeneAdsLater();
};

}  // namespace gw
