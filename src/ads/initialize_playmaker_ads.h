#pragma once
// Starts the ad service with the AdMob adapter, and the player's stored consent answer, when it
// is created; the service starts once per run, so entering the scene again changes nothing.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class InitializePlaymakerAds : public Behaviour {
 public:
  void Awake() override;
};

}  // namespace gw
