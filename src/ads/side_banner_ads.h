#pragma once
// The banner and medium-rectangle placer. For now it passes requests straight to the ad service,
// which answers "not ready"; it lives across scene loads, one copy only.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class SideBannerAds : public Behaviour {
 public:
  static void Describe(Reflection<SideBannerAds>& r);
  static SideBannerAds* Instance;

  void Awake() override;
  void OnDestroy() override;

  void ShowBannerMRECT();
  void HideBannerMRECT();
};

}  // namespace gw
