#pragma once
// The app-open ad shown when the player comes back to the game.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class AppOpenAds : public Behaviour {
 public:
  static void Describe(Reflection<AppOpenAds>& r);
  static AppOpenAds* instance;

  void Awake() override;
  void OnDestroy() override;
  void ShowAdIfAvailable();
};

}  // namespace gw
