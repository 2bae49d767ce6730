#pragma once
// The first screen: loads the menu in the background and lets it in on a tap, a click or a key.
#include <memory>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"

namespace gw {

class SplashScreen : public Behaviour {
 public:
  static void Describe(Reflection<SplashScreen>& r);

  Ref<GameObject> tapHint;  // "Tap to continue", shown once the menu is ready

  void Start() override;
  void Update() override;
  void Continue();

 private:
  std::shared_ptr<AsyncOperation> load_;
};

}  // namespace gw
