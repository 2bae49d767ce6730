#pragma once
// The menu's loading panel: 1.2 s after the panel first shows it starts loading the play scene,
// held until the player taps to continue. A tap that comes early is kept and releases the scene
// as soon as the load exists, and the tap button also appears when the load reports it is ready,
// not only at the end of the panel's animation.
//
// It lives in namespace frontend because the engine's scene-file builder is gw::SceneLoader;
// scenes name it "SceneLoader".
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gw::frontend {

class SceneLoader : public Behaviour {
 public:
  static void Describe(Reflection<SceneLoader>& r);
  static constexpr float kLoadDelaySeconds = 1.2f;  // game time
  static constexpr float kReadyProgress = 0.9f;     // a held load stops here

  std::shared_ptr<AsyncOperation> asyncOperation;
  Ref<GameObject> tapToContinueBtn;
  Ref<GameObject> loadingTxtImg;
  Ref<Text> percentageTxt;
  Ref<Slider> sliderVal;
  std::string sceneName;

  void Start() override;
  void LoadScene(std::string name);
  void LoadingFinishEventAnim();
  void TabToContinue();
  void PercentageFunc(float value);

  bool tapped() const { return tapped_; }

 private:
  Routine Loading();
  bool loading_ = false;
  bool tapped_ = false;
};

}  // namespace gw::frontend
