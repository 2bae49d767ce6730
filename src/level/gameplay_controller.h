#pragma once
// The play scene's controller: prepares the HUD and environment for the level and mode, keeps
// the play time, types notifications, switches between driving and walking, serves the HUD
// buttons, and ends the level (win, final level, time up) with its rewards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace gw {

class GameMangere : public Behaviour {
 public:
  static void Describe(Reflection<GameMangere>& r);
  static GameMangere* instance;

  // Control panels.
  Ref<GameObject> ExxcavatorAllTools, BulldozerTool, ButtonControl, ForkLifterTool, DumperTool, OtherForkLifterTool,
      hintImg, ExcavatorInDriveMode, ExxcavatorTools, FillFulePop;
  // Worker and cameras.
  Ref<GameObject> Worker, WorkerJoyStick, DrvCam, WorkerCam, WorkerCam1, chkPointParticles, drvCanvas, cutSceneObject,
      skipBtn;
  // End panels.
  Ref<GameObject> restartButton, NextButton, rewardedBtn, PausePanel, FailCompletePanel, RateUsPanel, notifyImg,
      congratsImg, finishLevelPanel, finishPanelImg;
  Ref<Image> BgPanel;
  std::shared_ptr<Sprite> CompletePanel, TimeUpPanel;
  // Labels.
  Ref<Text> TotalTime, TotalCash, Reward, LevelNumbe, notifyTxt;
  Ref<AudioSource> GamePlaySoung;

  bool InDriveMode = false;
  bool LevelDone = false;
  bool TaskComplete = false;
  bool GamePause = false;
  bool oneTimeCementTouch = false;
  bool shovelValueExact = false;

  Ref<GameObject> fillBarSandBlocker;
  Ref<Animator> upBtnAnim;
  Ref<GameObject> orbitCamImg;

  Ref<GameObject> simpleModeEnv, snowModeEnv, snowParticles, directionalLight;
  std::shared_ptr<Material> snowSkyBox, simpleSkybox;

  std::vector<std::string> finishLevelStr{"Excellent", "Perfect", "Good Job", "Well Done"};

  // Engine steps.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Called by other components.
  void AlertNotifyFunc(std::string notifyStr);
  void LevelComplete();
  void LevelWin();
  Routine SomeWait();
  void WorkerControlsOn();
  void WorkingControlOff();
  void WorkingManOff();
  void ShowFill_Fule();

  // Bound to HUD controls.
  void Pause_function();
  void Resume_function();
  void RePlay_function();
  void MainMenu_function();
  void NextLevel_function();
  void ExxcavatorControlChange();
  void WorkingManOn();
  void DumperControlUp(bool name);
  void DumperControldwon(bool name);
  void Button(std::string My_Control);
  void SkipCutScene();
  void SkipCutSceneVideoReward();
  void TimeUp();
  void RateGame(std::string name);
  void OKBtnFinishLevelPanel();
  // The rewarded button of the end panel and the rating prompt (our own choices, see the note).
  void RewardedDoubleCash();
  void ShowRateUs();

  // Read-only views for tests and the autopilot.
  float total_time_seconds() const { return total_time; }
  bool outcomeShown() const { return !isEnter; }
  // "minutes:seconds" as the end panel shows it, from a play time in seconds.
  static std::string PlayTimeText(float seconds);

 private:
  Routine NotifyTxtCharbyChar(std::string notifyStr);
  // The "Pause" button (Esc, P, a controller's Start) opens and closes the pause panel.
  void PauseKey();
  // Click, then a rewarded video; the toast when none is ready.
  void WatchRewardedVideo(std::function<void(GameMangere&)> onCompleted);
  Routine RewardCounting();
  void ShowPlayTime();
  void ShowStandardBanner();
  void Click();

  bool isEnter = true;
  bool soundOnetime = false;
  bool oneTimeEnter = false;
  bool plainMode_ = true;  // "ModeNo" 0, read at creation
  bool adOverGame_ = false;  // a full-screen ad was up at the last frame step
  float total_time = 0;
};

}  // namespace gw
