/*
 * Runs one scene load in the background that a tap has to release, and lets the tap and the load
 * come in either order. Start goes through LoadScene to the Loading routine, which creates the
 * operation after a delay and then polls it once a frame. The flag tapped_ joins the two sides:
 * TabToContinue sets it and releases an operation that exists, while Loading copies it into one
 * created later.
 */
#include "frontend/scene_loader.h"

#include "ads/side_banner_ads.h"
#include "frontend/loading_text.h"
#include "frontend/main_menu_mangere.h"
#include "common/set_shown.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gw::frontend {

void SceneLoader::Describe(Reflection<SceneLoader>& r) {
  r.field("tapToContinueBtn", &SceneLoader::tapToContinueBtn)
      .field("loadingTxtImg", &SceneLoader::loadingTxtImg)
      .field("percentageTxt", &SceneLoader::percentageTxt)
      .field("sliderVal", &SceneLoader::sliderVal)
      .field("sceneName", &SceneLoader::sceneName)
      .method("LoadScene", &SceneLoader::LoadScene)
      .method("LoadingFinishEventAnim", &SceneLoader::LoadingFinishEventAnim)
      .method("TabToContinue", &SceneLoader::TabToContinue)
      .method("PercentageFunc", &SceneLoader::PercentageFunc);
}

void SceneLoader::Start() { LoadScene("gameplay"); }

void SceneLoader::LoadScene(std::string name) {
  if (loading_) return;  // one load per loading panel
  sceneName = std::move(name);
  loading_ = true;
  StartRoutine(Loading());
}

Routine SceneLoader::Loading() {
  co_await WaitForSeconds(kLoadDelaySeconds);
  asyncOperation = Engine::Get().scenes().LoadSceneAsync(sceneName);
  // A tap during the 1.2 s delay found no operation to release, so its flag is applied here.
  // Without this the scene would stay held with the tap button already hidden.
  asyncOperation->allowSceneActivation = tapped_;
  log::Debug("loading {}: {}", sceneName, asyncOperation->progress());
  // The routine's own share keeps the operation alive across the waits, even if the public member
  // is replaced.
  std::shared_ptr<AsyncOperation> op = asyncOperation;
  bool shown = false;
  while (!op->isDone()) {
    // A held load stops at 0.9 and isDone() stays false, so readiness has to be read from the
    // progress.
    if (!shown && op->progress() >= kReadyProgress) {
      LoadingFinishEventAnim();
      shown = true;
    }
    co_await NextFrame();
  }
}

void SceneLoader::LoadingFinishEventAnim() {
  if (tapped_) return;  // already released: no button to wait for
  SetShown(tapToContinueBtn, true, "tap button");
  SetShown(loadingTxtImg, false, "loading caption");
}

void SceneLoader::TabToContinue() {
  if (MainMenuMangere::instance) MainMenuMangere::instance->Click();
  tapped_ = true;
  if (asyncOperation) asyncOperation->allowSceneActivation = true;
  SetShown(tapToContinueBtn, false, "tap button");
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
}

void SceneLoader::PercentageFunc(float value) {
  if (percentageTxt) percentageTxt->text = menu::PercentageText(value);
}

}  // namespace gw::frontend

using gw::frontend::SceneLoader;
GW_REGISTER_COMPONENT(SceneLoader)
