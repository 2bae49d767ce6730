/*
 * Holds the menu load behind the splash until a tap, or acts as a plain overlay, depending on
 * tapBtnOn. In splash mode Start begins the load, LoadingFillFunc swaps the progress display for
 * the tap button, and TapToContinueBtnFunc lets the scene in. The operation in async links the
 * first and last of these steps.
 */
#include "frontend/splash_loading_handler.h"

#include "ads/side_banner_ads.h"
#include "frontend/loading_text.h"
#include "common/set_shown.h"
#include "platform/engine.h"
#include "platform/services/ad_service.h"

namespace gw {

void SplashLoadingHandler::Describe(Reflection<SplashLoadingHandler>& r) {
  r.field("tapToContinueBtn", &SplashLoadingHandler::tapToContinueBtn)
      .field("progressSlider", &SplashLoadingHandler::progressSlider)
      .field("textsBg", &SplashLoadingHandler::textsBg)
      .field("tapBtnOn", &SplashLoadingHandler::tapBtnOn)
      .field("percentageTxt", &SplashLoadingHandler::percentageTxt)
      .field("sliderVal", &SplashLoadingHandler::sliderVal)
      .method("LoadingFillFunc", &SplashLoadingHandler::LoadingFillFunc)
      .method("TapToContinueBtnFunc", &SplashLoadingHandler::TapToContinueBtnFunc)
      .method("PercentageFunc", &SplashLoadingHandler::PercentageFunc);
}

void SplashLoadingHandler::Start() {
  // An overlay loads nothing, so async stays null in that mode, and the tap handler checks for
  // that.
  if (!tapBtnOn) return;
  async = Engine::Get().scenes().LoadSceneAsync(kMenuBuildIndex);
  // Must be cleared right after the load is created, or the menu could replace the splash before
  // the tap.
  async->allowSceneActivation = false;
}

void SplashLoadingHandler::LoadingFillFunc() {
  if (tapBtnOn) {
    SetShown(progressSlider, false, "progress bar");
    SetShown(textsBg, false, "loading texts");
    SetShown(tapToContinueBtn, true, "tap button");
    return;
  }
  // From here on it is the overlay's ending: no tap is awaited, and the panel switches its own
  // object off.
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  gameObject()->SetActive(false);
}

void SplashLoadingHandler::TapToContinueBtnFunc() {
  SetShown(tapToContinueBtn, false, "tap button");
  AdService::ShowInterstitial();
  if (async) async->allowSceneActivation = true;
}

void SplashLoadingHandler::PercentageFunc(float value) {
  if (percentageTxt) percentageTxt->text = menu::PercentageText(value);
}

}  // namespace gw

using gw::SplashLoadingHandler;
GW_REGISTER_COMPONENT(SplashLoadingHandler)
