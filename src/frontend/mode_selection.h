#pragma once
// The mode panel: the plain site (mode 0) or the snow site (mode 1). The snow site starts
// locked; it opens by progress in the plain mode or by one rewarded video. The lock over its
// button follows the rule every frame, so it goes away by itself once the rule holds.
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class ModeSelection : public Behaviour {
 public:
  static void Describe(Reflection<ModeSelection>& r);

  Ref<GameObject> lockedBtn;  // over the snow button while the snow mode is locked

  void Update() override;

  void ModeSelected(int modeNo);
  void LockBtnClick();
  void NoAlertBtnClick();
  void WatchVideoToUnlockMode();
  void CompleteReward(bool completed, std::string advertiser);
};

}  // namespace gw
