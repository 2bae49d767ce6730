#pragma once
// The menu scene's controller: opens and closes the panels, draws the level grid of the chosen
// mode from the stored progress, starts a level, pays the menu's rewarded videos (cash, and a
// one-time pass for a locked level), opens the game's links and asks for the menu's ads.
//
// Every operation is bound to a button or an animation event of the scene; panel arguments are
// objects, link arguments name an entry of data/settings/links.json.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui/text.h"

namespace gw {

class MainMenuMangere : public Behaviour {
 public:
  static void Describe(Reflection<MainMenuMangere>& r);
  static MainMenuMangere* instance;

  static constexpr int kSlots = 20;
  // Tries of ShowAppOpeneAds before it gives up (0.6 s apart).
  static constexpr int kAppOpenTries = 10;
  static constexpr float kAppOpenRetrySeconds = 0.6f;
  static constexpr float kLinkDelaySeconds = 0.5f;  // real time between the click and the page
  static constexpr float kToastSeconds = 3.5f;

  Ref<GameObject> Main_Menu;
  Ref<GameObject> Exit_Menu;
  Ref<GameObject> Level_Menu;
  Ref<GameObject> Objective_Menu;
  Ref<GameObject> Loading_Menu;
  Ref<GameObject> setting_Menu;
  Ref<GameObject> shop_Menu;
  Ref<GameObject> alert_Panel;
  Ref<GameObject> NextButton;
  Ref<GameObject> PreviButton;
  Ref<GameObject> Splsh;
  Ref<GameObject> nextBtnls;
  std::vector<Ref<GameObject>> levelsGP;
  std::array<Ref<GameObject>, kSlots> totalLevelsArray;
  std::array<Ref<GameObject>, kSlots> totalLocksBtns;
  std::array<Ref<GameObject>, kSlots> totalLevelsAnim;
  std::array<Ref<GameObject>, kSlots> completedLevelImg;
  int levelGpNo = 0;
  int saveWatchVideoLevelNo = 0;
  int saveLevelNumber = 0;
  Ref<AudioSource> mmSound;
  Ref<AudioSource> ClickSound;
  // The objective panel's title and job text, filled for the chosen level.
  Ref<Text> objectiveTitle;
  Ref<Text> objectiveTxt;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void MainMenu_Function(GameObject* panel);
  void ExitButton_Function(GameObject* panel);
  void ExitMenu_Function(std::string Name);
  void MoreRate_Function(std::string Name);
  void Privacy(std::string link);
  void CrossPromoCardBtnClick(std::string linkStr);
  void LevelNumber_Function(int Number);
  void LoadingNextBtn();
  void LevelBack_Function(GameObject* panel);
  void LevelPlay_Function(GameObject* panel);
  void Next();
  void Previous();
  void ObjectiveMenu_Function();
  void SettingBtnClick();
  void SettingOKBtnClick();
  void ShopBtnClick();
  void ShopOKBtnClick();
  void WatchVideoShopBtn();
  void CompleteReward(bool completed);
  void WatchVideoToUnlockLevel(int selectedLevelNumber);
  void CompleteMethod(bool completed);
  void ShowAppOpeneAds();
  void FunctionForClickSound();
  void BackBtnADFunc();
  void MrecWithLoading();
  void LevelResetFunc();
  void PlayAndCompletedOnOffObject();
  void SplshOff();
  Routine LinkFuncForClickSound(std::string linkUrl);

  // Plays the click from its start.
  void Click();
  // Whether an app-open retry chain is waiting (one at most).
  bool appOpenPending() const { return appOpenPending_; }

 private:
  void ShowSlotUnlocked(int i);
  void ShowSlotSelected(int i);
  void SetShine(int i, bool on);
  void FillObjective(int level);
  Routine RetryAppOpenAd();

  bool appOpenPending_ = false;
};

}  // namespace gw
