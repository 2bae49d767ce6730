#pragma once
// The splash scene's loader: it loads the menu (build index 1) behind the splash, held until the
// player taps to continue. The bar is moved by the panel's fill animation, whose end calls
// LoadingFillFunc. With tapBtnOn false it is instead a loading overlay that closes itself at the
// end of its animation.
#include <memory>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gw {

class SplashLoadingHandler : public Behaviour {
 public:
  static void Describe(Reflection<SplashLoadingHandler>& r);
  static constexpr int kMenuBuildIndex = 1;

  Ref<GameObject> tapToContinueBtn;
  Ref<GameObject> progressSlider;
  Ref<GameObject> textsBg;
  bool tapBtnOn = true;
  Ref<Text> percentageTxt;
  Ref<Slider> sliderVal;
  std::shared_ptr<AsyncOperation> async;

  void Start() override;
  void LoadingFillFunc();
  void TapToContinueBtnFunc();
  void PercentageFunc(float value);
};

}  // namespace gw
