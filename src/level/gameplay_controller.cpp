/*
 * Runs a level of the play scene from set-up to outcome: panels and scenery, pause, the fuel walk,
 * win, time-up and the move to the next scene. Awake and Start apply the level's rules and the
 * stored settings, then Update keeps time and watches the pause key. A win passes from
 * LevelComplete through SomeWait to LevelWin, which pays and starts RewardCounting. GamePause
 * marks play as blocked, LevelDone marks the job as done, and isEnter stays true until an outcome
 * has been handled. The time scale and listener volume are global, so the code that stops them
 * relies on the exits to restore them.
 */
#include "level/gameplay_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <random>

#include "ads/ad_show_interstitial.h"
#include "ads/app_open_ads.h"
#include "ads/side_banner_ads.h"
#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "common/tags.h"
#include "level/gp_sounds_managing.h"
#include "level/level_setup.h"
#include "machines/dumper_tool_working.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render/render_settings.h"
#include "platform/scene_manager.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_service.h"
#include "platform/services/url_opener.h"
#include "platform/settings.h"
#include "platform/ui/toast.h"
#include "platform/vehicle/steering_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "store/in_app_review_handling.h"
#include "tasks/checkpoint_chain.h"
#include "tasks/cut_scene_manager.h"
#include "tasks/vehicle_markers.h"

namespace gw {

GameMangere* GameMangere::instance = nullptr;

namespace {

constexpr int kRewardCash = 500;
// The counter on the result panel shows multiples of this.
constexpr int kCountingStep = 5;
constexpr double kCountingSeconds = 1.5;
constexpr float kPopSeconds = 0.35f;
constexpr int kTerrainDriveLayer = 10;

int Level() { return keys::CurrentLevel(); }

}  // namespace

void GameMangere::Describe(Reflection<GameMangere>& r) {
  r.field("ExxcavatorAllTools", &GameMangere::ExxcavatorAllTools)
      .field("BulldozerTool", &GameMangere::BulldozerTool)
      .field("ButtonControl", &GameMangere::ButtonControl)
      .field("ForkLifterTool", &GameMangere::ForkLifterTool)
      .field("DumperTool", &GameMangere::DumperTool)
      .field("OtherForkLifterTool", &GameMangere::OtherForkLifterTool)
      .field("hintImg", &GameMangere::hintImg)
      .field("ExcavatorInDriveMode", &GameMangere::ExcavatorInDriveMode)
      .field("ExxcavatorTools", &GameMangere::ExxcavatorTools)
      .field("FillFulePop", &GameMangere::FillFulePop)
      .field("Worker", &GameMangere::Worker)
      .field("WorkerJoyStick", &GameMangere::WorkerJoyStick)
      .field("DrvCam", &GameMangere::DrvCam)
      .field("WorkerCam", &GameMangere::WorkerCam)
      .field("WorkerCam1", &GameMangere::WorkerCam1)
      .field("chkPointParticles", &GameMangere::chkPointParticles)
      .field("drvCanvas", &GameMangere::drvCanvas)
      .field("cutSceneObject", &GameMangere::cutSceneObject)
      .field("skipBtn", &GameMangere::skipBtn)
      .field("restartButton", &GameMangere::restartButton)
      .field("NextButton", &GameMangere::NextButton)
      .field("rewardedBtn", &GameMangere::rewardedBtn)
      .field("PausePanel", &GameMangere::PausePanel)
      .field("FailCompletePanel", &GameMangere::FailCompletePanel)
      .field("BgPanel", &GameMangere::BgPanel)
      .field("RateUsPanel", &GameMangere::RateUsPanel)
      .field("notifyImg", &GameMangere::notifyImg)
      .field("congratsImg", &GameMangere::congratsImg)
      .field("finishLevelPanel", &GameMangere::finishLevelPanel)
      .field("finishPanelImg", &GameMangere::finishPanelImg)
      .field("CompletePanel", &GameMangere::CompletePanel)
      .field("TimeUpPanel", &GameMangere::TimeUpPanel)
      .field("TotalTime", &GameMangere::TotalTime)
      .field("TotalCash", &GameMangere::TotalCash)
      .field("Reward", &GameMangere::Reward)
      .field("LevelNumbe", &GameMangere::LevelNumbe)
      .field("notifyTxt", &GameMangere::notifyTxt)
      .field("GamePlaySoung", &GameMangere::GamePlaySoung)
      .field("InDriveMode", &GameMangere::InDriveMode)
      .field("LevelDone", &GameMangere::LevelDone)
      .field("TaskComplete", &GameMangere::TaskComplete)
      .field("GamePause", &GameMangere::GamePause)
      .field("oneTimeCementTouch", &GameMangere::oneTimeCementTouch)
      .field("shovelValueExact", &GameMangere::shovelValueExact)
      .field("fillBarSandBlocker", &GameMangere::fillBarSandBlocker)
      .field("upBtnAnim", &GameMangere::upBtnAnim)
      .field("orbitCamImg", &GameMangere::orbitCamImg)
      .field("simpleModeEnv", &GameMangere::simpleModeEnv)
      .field("snowModeEnv", &GameMangere::snowModeEnv)
      .field("snowParticles", &GameMangere::snowParticles)
      .field("directionalLight", &GameMangere::directionalLight)
      .field("snowSkyBox", &GameMangere::snowSkyBox)
      .field("simpleSkybox", &GameMangere::simpleSkybox)
      .field("finishLevelStr", &GameMangere::finishLevelStr)
      .field("isEnter", &GameMangere::isEnter)
      .field("soundOnetime", &GameMangere::soundOnetime)
      .field("oneTimeEnter", &GameMangere::oneTimeEnter)
      .field("total_time", &GameMangere::total_time)
      .method("AlertNotifyFunc", &GameMangere::AlertNotifyFunc)
      .method("LevelComplete", &GameMangere::LevelComplete)
      .method("LevelWin", &GameMangere::LevelWin)
      .method("SomeWait", &GameMangere::SomeWait)
      .method("WorkerControlsOn", &GameMangere::WorkerControlsOn)
      .method("WorkingControlOff", &GameMangere::WorkingControlOff)
      .method("WorkingManOff", &GameMangere::WorkingManOff)
      .method("ShowFill_Fule", &GameMangere::ShowFill_Fule)
      .method("Pause_function", &GameMangere::Pause_function)
      .method("Resume_function", &GameMangere::Resume_function)
      .method("RePlay_function", &GameMangere::RePlay_function)
      .method("MainMenu_function", &GameMangere::MainMenu_function)
      .method("NextLevel_function", &GameMangere::NextLevel_function)
      .method("ExxcavatorControlChange", &GameMangere::ExxcavatorControlChange)
      .method("WorkingManOn", &GameMangere::WorkingManOn)
      .method("DumperControlUp", &GameMangere::DumperControlUp)
      .method("DumperControldwon", &GameMangere::DumperControldwon)
      .method("Button", &GameMangere::Button)
      .method("SkipCutScene", &GameMangere::SkipCutScene)
      .method("SkipCutSceneVideoReward", &GameMangere::SkipCutSceneVideoReward)
      .method("TimeUp", &GameMangere::TimeUp)
      .method("RateGame", &GameMangere::RateGame)
      .method("OKBtnFinishLevelPanel", &GameMangere::OKBtnFinishLevelPanel)
      .method("RewardedDoubleCash", &GameMangere::RewardedDoubleCash)
      .method("ShowRateUs", &GameMangere::ShowRateUs);
}

// ---- creation, start, frames

void GameMangere::Awake() {
  instance = this;
  // Time scale and volume are global and may still be 0 from the previous level's result panel, so
  // a new scene has to reset them itself.
  Time::timeScale = 1;
  isEnter = true;
  AudioListener::volume = 1;

  // Rules are looked up here only for a valid level number. With any other number the tool panels
  // stay as the scene has them.
  if (IsLevel(Level())) {
    switch (CurrentRules().panels) {
      case Panels::BulldozerBlade:
        SetShown(BulldozerTool, true);
        SetShown(ButtonControl, true);
        break;
      case Panels::ExcavatorArm:
        SetShown(ExxcavatorAllTools, true);
        // An excavator level begins without the general buttons, unlike the other three kinds,
        // which all show them.
        SetShown(ButtonControl, false);
        break;
      case Panels::ForkLifter:
        SetShown(OtherForkLifterTool, true);
        SetShown(ButtonControl, true);
        break;
      case Panels::Driving: SetShown(ButtonControl, true); break;
    }
  }
  GamePause = false;

  // Only the menu writes the mode, so it holds for the whole scene.
  plainMode_ = keys::CurrentMode() == 0;
  SetShown(simpleModeEnv, plainMode_);
  SetShown(snowModeEnv, !plainMode_);
  SetShown(snowParticles, !plainMode_);
  if (directionalLight) {
    Transform& rig = directionalLight->transform();
    // Child 0 is the light for the plain mode and child 1 the one for snow, so exactly one of the
    // two is on. Further children are left as they are, and a rig with fewer is accepted.
    for (int i = 0; i < rig.childCount() && i < 2; ++i) rig.GetChild(i)->gameObject()->SetActive(i == (plainMode_ ? 0 : 1));
  }
  RenderSettings::skybox = plainMode_ ? simpleSkybox : snowSkyBox;
  ShowStandardBanner();
}

void GameMangere::Start() {
  TaskComplete = false;
  InDriveMode = true;
  LevelDone = false;
  if (LevelNumbe) LevelNumbe->text = std::to_string(Level());
  if (GamePlaySoung) {
    // A stored 1 means the music is off. The isPlaying() check keeps music that is already running
    // from being started over.
    if (Prefs::GetInt(keys::kMusicOnOff) == 1) GamePlaySoung->Stop();
    else if (!GamePlaySoung->isPlaying()) GamePlaySoung->Play();
  }
  if (GPSoundsManaging::instance && GPSoundsManaging::instance->generalSource)
    GPSoundsManaging::instance->generalSource->volume = Prefs::GetInt(keys::kSoundOnOff) == 1 ? 0.0f : 1.0f;
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  // The engines read this static flag rather than the preference, so it is refreshed each time the
  // scene starts.
  VehicleController::soundOff = Prefs::GetInt(keys::kSoundOnOff) == 1;
  // Every machine's engine falls silent while the game is paused or blocked by a popup.
  VehicleController::muteWhen = [] { return instance && instance->GamePause; };
}

void GameMangere::Update() {
  // Counted before the early return below, so the play time also runs on after LevelDone and in
  // snow mode. It adds scaled time, so a pause with the scale at 0 adds nothing.
  total_time += Time::deltaTime;
  PauseKey();
  if (LevelDone || !plainMode_) return;
  // About the world's vertical: the sun keeps its height and only swings round, so the shadows
  // turn slowly and the site never goes dark under a noon sky.
  if (directionalLight) {
    Transform& rig = directionalLight->transform();
    // The order of the product matters: with the turn on the left it is about the world's axis,
    // while on the right it would be about the rig's own tilted axis.
    rig.SetRotation(AngleAxis(-Time::deltaTime, vec::up) * rig.rotation());
  }
  if (RenderSettings::skybox) RenderSettings::skybox->SetFloat("_Rotation", static_cast<float>(Time::time));
}

void GameMangere::OnDestroy() {
  // When scenes change, the new controller may already have registered itself in Awake. Clearing
  // the pointer and the mute rule then would take them away from the new one.
  if (instance != this) return;
  instance = nullptr;
  VehicleController::muteWhen = nullptr;
}

void GameMangere::OnApplicationPause(bool paused) {
  // Acts on the return to the app, not on leaving it. A return from a clicked ad is passed over,
  // so that one ad does not lead straight to another.
  if (paused || AdShowInterstitial::adClicked) return;
  if (AppOpenAds::instance) AppOpenAds::instance->ShowAdIfAvailable();
  else spdlog::info("no app-open ad service: skipped");
}

void GameMangere::ShowStandardBanner() { AdService::ShowBanner(BannerPosition::TopRight, BannerType::Standard); }

void GameMangere::Click() {
  if (GPSoundsManaging::instance) GPSoundsManaging::instance->PlayShortClipsFunc(false, GPSoundsManaging::instance->clickClip);
}

// ---- notifications

void GameMangere::AlertNotifyFunc(std::string notifyStr) { StartRoutine(NotifyTxtCharbyChar(std::move(notifyStr))); }

// The text is taken by value because the routine outlives the call: a reference would dangle after
// the first wait. For a 25-character message the steps add up to about 1 + 25 × 0.05 + 2 = 4.25 s.
// These waits use game time, so a stopped clock holds the message where it is.
Routine GameMangere::NotifyTxtCharbyChar(std::string notifyStr) {
  GPSoundsManaging* sounds = GPSoundsManaging::instance;
  SetShown(notifyImg, true);
  if (sounds) sounds->PlayShortClipsFunc(false, sounds->notificationClip);
  co_await WaitForSeconds(1.0f);
  // Fetched again after each long wait, since the sound object may have gone while the routine was
  // suspended.
  sounds = GPSoundsManaging::instance;
  if (sounds) sounds->PlayShortClipsFunc(true, sounds->typingClip);
  for (char c : notifyStr) {
    if (notifyTxt) notifyTxt->text += c;
    co_await WaitForSeconds(0.05f);
  }
  sounds = GPSoundsManaging::instance;
  // Ends the typing sound, which was started once for the whole text and not once per character.
  if (sounds && sounds->generalSource) sounds->generalSource->Stop();
  co_await WaitForSeconds(2.0f);
  if (notifyTxt) notifyTxt->text.clear();
  SetShown(notifyImg, false);
}

// ---- driving, walking, fuel

void GameMangere::ExxcavatorControlChange() {
  // The flag is flipped first and the rest follows from it: exactly one of the two control sets is
  // shown, and the terrain goes to layer 10 for driving or 0 for working with the tools.
  InDriveMode = !InDriveMode;
  SetShown(ExcavatorInDriveMode, InDriveMode);
  SetShown(ExxcavatorTools, !InDriveMode);
  if (LevelMangere::instance && LevelMangere::instance->terrainLayer)
    LevelMangere::instance->terrainLayer->layer = InDriveMode ? kTerrainDriveLayer : 0;
}

void GameMangere::ShowFill_Fule() {
  SetShown(FillFulePop, true);
  // Stays set for the whole fuel walk, until WorkingManOff clears it. Meanwhile the engines are
  // mute and the pause key cannot open its panel, but the time scale is untouched, so the worker
  // can move.
  GamePause = true;
}

void GameMangere::WorkingManOn() {
  // The finish marker is put away during the walk, and WorkingManOff decides whether it comes
  // back.
  if (LevelWiseCheckPoint::instance) SetShown(LevelWiseCheckPoint::instance->finishNewObj, false);
  if (LevelMangere::instance) SetShown(LevelMangere::instance->fuelCane, true);
  AlertNotifyFunc(" Find Fuel Cane Near to Road ");
  SetShown(WorkerJoyStick, true);
  SetShown(WorkerCam, true);
  SetShown(ExcavatorInDriveMode, false);
  SetShown(ExxcavatorTools, false);
  SetShown(DrvCam, false);
  SetShown(Worker, true);
  SetShown(FillFulePop, false);
}

void GameMangere::WorkingManOff() {
  SetShown(WorkerJoyStick, false);
  // InDriveMode is not touched by the walk, so the player gets back the control set that was in
  // use when the fuel ran out.
  SetShown(InDriveMode ? ExcavatorInDriveMode : ExxcavatorTools, true);
  // The marker returns only if nothing destructible is left, the same condition under which
  // LevelComplete reveals it. With one piece still standing it stays hidden.
  if (!GameObject::FindWithTag(tags::kDestructible) && LevelWiseCheckPoint::instance)
    SetShown(LevelWiseCheckPoint::instance->finishNewObj, true);
  SetShown(DrvCam, true);
  SetShown(Worker, false);
  SetShown(WorkerCam, false);
  GamePause = false;
}

void GameMangere::WorkerControlsOn() {
  // The walk to the forklift needs the worker and the camera that follows him.
  SetShown(Worker, true);
  SetShown(WorkerCam1, true);
  SetShown(DrvCam, false);
  // The worker's controls need this canvas on as well, and it is left on when WorkingControlOff
  // hands back to the machine.
  SetShown(drvCanvas, true);
  SetShown(WorkerJoyStick, true);
  SetShown(ButtonControl, false);
}

void GameMangere::WorkingControlOff() {
  SetShown(WorkerJoyStick, false);
  SetShown(WorkerCam1, false);
  SetShown(ButtonControl, true);
  SetShown(DrvCam, true);
}

// ---- HUD buttons

void GameMangere::PauseKey() {
  // Esc over an ad closes the ad, not the pause panel under it (nor in the frame it closed).
  const bool adNow = AdScreen::Showing() != nullptr, adBefore = adOverGame_;
  // Stored before any return, so the next frame always sees this frame's state. If an ad closes in
  // frame 10, that frame still counts as covered by it, and the key works again from frame 11.
  adOverGame_ = adNow;
  if (adNow || adBefore || !Input::GetButtonDown("Pause")) return;
  // One key both ways: it closes the pause panel it opened. It opens it only where the pause
  // button could be pressed: while driving, with the game running.
  if (PausePanel && PausePanel->activeSelf()) {
    // Reached even at time scale 0, because Update still runs then and only the scaled clock
    // stands still.
    Resume_function();
  } else if (isEnter && !GamePause && Time::timeScale > 0 && drvCanvas && drvCanvas->activeInHierarchy()) {
    Pause_function();
  }
}

void GameMangere::Pause_function() {
  AudioListener::volume = 0;  // before the click, so the pause is silent
  Click();
  GamePause = true;
  if (GamePlaySoung) GamePlaySoung->mute = true;
  SetShown(PausePanel, true);
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
  // Stops everything that runs on game time, including a SomeWait in progress, so the win panel
  // cannot appear over the pause panel.
  Time::timeScale = 0;
}

void GameMangere::Resume_function() {
  SetShown(PausePanel, false);
  if (!isEnter) {
    // The level's outcome is on screen: closing the pause panel must not restart time under it.
    Click();
    return;
  }
  // Sound comes back before the click so that the click is heard, the mirror image of the order in
  // Pause_function.
  AudioListener::volume = 1;
  Click();
  if (GamePlaySoung) GamePlaySoung->mute = false;
  GamePause = false;
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  ShowStandardBanner();
  Time::timeScale = 1;
}

void GameMangere::RePlay_function() {
  Click();
  if (GamePlaySoung) GamePlaySoung->mute = false;
  GamePause = false;
  AudioListener::volume = 1;
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  // Reloading the scene builds a new controller, whose Awake and Start reset the level's flags.
  // The level number is not changed, so the same level starts again.
  Engine::Get().scenes().LoadSceneAsync("gameplay");
  Time::timeScale = 1;
}

void GameMangere::MainMenu_function() {
  Click();
  if (GamePlaySoung) GamePlaySoung->mute = false;
  GamePause = false;
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  AudioListener::volume = 1;
  Engine::Get().scenes().LoadSceneAsync("Mainmenu");
  Time::timeScale = 1;
}

void GameMangere::NextLevel_function() {
  AudioListener::volume = 1;
  Time::timeScale = 1;
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  Click();
  if (GamePlaySoung) GamePlaySoung->mute = false;
  GamePause = false;
  // LevelWin has set this flag after a level opened by video and has already stored the level to
  // continue from. The player goes to the menu, and that stored number must not be overwritten
  // here.
  if (Prefs::GetInt(keys::kOneTimeVideo) == 1) {
    Engine::Get().scenes().LoadSceneAsync("Mainmenu");
    return;
  }
  // Winning level 4 stores 5. On the last level the cap keeps the number where it is, so the next
  // level is that one again.
  Prefs::SetInt(keys::kPlayLevelNumber, std::min(Level() + 1, keys::kLastLevel));
  Engine::Get().scenes().LoadSceneAsync("gameplay");
}

void GameMangere::DumperControlUp(bool name) {
  // The argument is the button's pressed state despite its name. The button's animation runs while
  // the button is not held.
  if (upBtnAnim) upBtnAnim->SetEnabled(!name);
  if (DumperToolWorking::instance) DumperToolWorking::instance->Up = name;
}

void GameMangere::DumperControldwon(bool name) {
  if (DumperToolWorking::instance) DumperToolWorking::instance->Dwon = name;
}

void GameMangere::Button(std::string My_Control) {
  // Wheel and tilt exclude each other, so each choice clears the other flag, and arrow buttons are
  // the state with both cleared. An unknown name changes nothing but still clicks.
  if (My_Control == "steering") {
    SteeringSettings::steeringWheel = true;
    SteeringSettings::accelerometer = false;
  } else if (My_Control == "tilt") {
    SteeringSettings::accelerometer = true;
    SteeringSettings::steeringWheel = false;
  } else if (My_Control == "LftRigjtBtns") {
    SteeringSettings::steeringWheel = false;
    SteeringSettings::accelerometer = false;
  }
  Click();
}

void GameMangere::SkipCutScene() {
  Click();
  if (CutSceneManager::instance) CutSceneManager::instance->ControlsActive();
  else spdlog::warn("no cut scene to skip");
  SetShown(cutSceneObject, false);
}

void GameMangere::WatchRewardedVideo(std::function<void(GameMangere&)> onCompleted) {
  Click();
  if (!AdService::IsRewardedVideoAvailable()) {
    Toast::Show(" Connection Error ", 3.5f);
    return;
  }
  // The video may close after the scene has gone: then there is nobody left to reward.
  Ref<GameMangere> self = this;
  // The callback is copied into the closure because this function returns long before the video
  // ends. It is handed the controller as an argument, so callers need not capture a pointer that
  // could outlive the scene. A video closed early gives nothing.
  AdService::ShowRewardedVideo([self, onCompleted](bool completed, std::string) {
    if (completed && self) onCompleted(*self);
  });
}

void GameMangere::SkipCutSceneVideoReward() {
  // The hand-over itself runs once per level, however late the video closes.
  WatchRewardedVideo([](GameMangere& gm) { gm.SkipCutScene(); });
}

// ---- level end

void GameMangere::LevelComplete() {
  switch (CurrentRules().completion) {
    case Completion::DemolishThenPark:
      // May be called after each demolished piece: while one tagged object is left, nothing
      // happens.
      if (GameObject::FindWithTag(tags::kDestructible)) return;
      // Demolition alone does not win the level. This branch reveals the parking spot and starts
      // no win routine, and oneTimeEnter keeps later calls from repeating the message.
      LevelDone = true;
      if (!oneTimeEnter) {
        AlertNotifyFunc("Now Find Parking And Park");
        if (LevelWiseCheckPoint::instance) SetShown(LevelWiseCheckPoint::instance->finishNewObj, true);
        oneTimeEnter = true;
      }
      break;
    case Completion::WhenTaskDone:
      // Levels 8 and 11 too: only the zone's barrier count ends them, never a knocked brick.
      if (!TaskComplete) return;
      // Further calls can start the routine again. That does no harm to the totals: soundOnetime
      // lets the win sound and finish camera run once, and isEnter lets one LevelWin pay.
      StartRoutine(SomeWait());
      LevelDone = true;
      break;
    case Completion::None: break;
  }
}

Routine GameMangere::SomeWait() {
  if (!soundOnetime) {
    if (GPSoundsManaging::instance) GPSoundsManaging::instance->PlayShortClipsFunc(false, GPSoundsManaging::instance->winClip);
    soundOnetime = true;
    if (CurrentRules().finishCamOnWin) {
      if (PlayerTriggerHandling::instance) PlayerTriggerHandling::instance->StopVehicleAndCamActivate();
      else spdlog::warn("no vehicle to show the finish camera of");
    }
  }
  // Five seconds of game time for the win sound and the finish camera, before LevelWin stops the
  // clock.
  co_await WaitForSeconds(5.0f);
  LevelWin();
}

void GameMangere::LevelWin() {
  GamePause = true;
  LevelDone = true;
  if (GamePlaySoung) GamePlaySoung->mute = true;
  SetShown(finishPanelImg, false);
  int level = Level();
  // The rules pick the ending: a final panel with no cash, unlocking or counting, or the normal
  // result panel with all of them. Both go on to the same ad and the same closing lines.
  if (RulesOf(level).finalPanel) {
    if (!isEnter) {
      Time::timeScale = 0;
      return;
    }
    SetShown(finishLevelPanel, true);
  } else {
    SetShown(FailCompletePanel, true);
    SetShown(restartButton, false);
    if (BgPanel) BgPanel->sprite = CompletePanel;
    // An outcome was already handled, by an earlier win or by TimeUp. The clock is stopped again,
    // but reward, unlocking and ad are passed over.
    if (!isEnter) {
      Time::timeScale = 0;
      return;
    }
    int mode = keys::CurrentMode();
    std::string unlockKey = keys::UnLockLevel(mode);
    int counter = Prefs::GetInt(unlockKey);
    // True for the win of a level opened by video. With 6 stored and level 7 won, the unlock
    // counter is left alone, and play continues from the counter's level: 4 if the counter is 4.
    if (Prefs::GetInt(keys::kFromWatchVideo) + 1 == level && Prefs::GetInt(keys::kOneTimeVideo) == 0) {
      // Continue from the highest level won, but never from a level that does not exist.
      Prefs::SetInt(keys::kPlayLevelNumber, std::clamp(counter, keys::kFirstLevel, keys::kLastLevel));
      Prefs::SetInt(keys::kOneTimeVideo, 1);
    } else if (counter < level) {
      // The counter goes up by one, not up to the level won. With 4 stored, winning level 5 makes
      // it 5, and winning level 3 again afterwards changes nothing.
      Prefs::SetInt(unlockKey, counter + 1);
    }
    if (CurrentRules().reviewAsk && Prefs::GetInt(keys::kRateme) != 1) {
      // Started on the review object, so the request belongs to that object and not to this
      // controller.
      if (InAppReviewHandling::instance) InAppReviewHandling::instance->StartRoutine(InAppReviewHandling::instance->INAPPReviewRequestFunc());
      else spdlog::info("no review service: request skipped");
    }
    // The cash is stored at once and the counting is display only, so leaving the panel early
    // loses nothing.
    keys::AddGameCash(kRewardCash);
    StartRoutine(RewardCounting());
    ShowPlayTime();
  }
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
  // Closes the gate for any later LevelWin or TimeUp, and tells Resume_function not to restart the
  // clock.
  isEnter = false;
  Time::timeScale = 0;
}

Routine GameMangere::RewardCounting() {
  // Real time is needed throughout this routine: LevelWin sets the time scale to 0, and a wait on
  // game time would never finish.
  co_await WaitForSecondsRealtime(1.0f);
  if (GPSoundsManaging::instance) GPSoundsManaging::instance->PlayShortClipsFunc(true, GPSoundsManaging::instance->countingClip);
  // Counted against the clock, so the count takes as long at any frame rate.
  const double start = Time::realtimeSinceStartup;
  for (double t = 0; t < kCountingSeconds; t = Time::realtimeSinceStartup - start) {
    // The integer division rounds down to a multiple of 5. At t = 0.5 the share is 500 × 0.5 / 1.5
    // = 166, shown as 165; at 0.75 it is exactly 250.
    int n = static_cast<int>(kRewardCash * t / kCountingSeconds) / kCountingStep * kCountingStep;
    if (TotalCash) TotalCash->text = std::to_string(n);
    co_await WaitForSecondsRealtime(0.005f);
  }
  if (GPSoundsManaging::instance && GPSoundsManaging::instance->generalSource)
    GPSoundsManaging::instance->generalSource->Stop();
  // The loop ends before it can show the full sum, its highest value being 495, so 500 is written
  // here.
  if (TotalCash) TotalCash->text = std::to_string(kRewardCash);
  // The full sum lands with a chime and a flash before the sound goes off.
  if (GPSoundsManaging* sounds = GPSoundsManaging::instance) sounds->PlayShortClipsFunc(false, sounds->checkPointClip);
  if (TotalCash) {
    const Color gold = TotalCash->color;
    TotalCash->color = Color(1, 1, 1, 1);
    co_await WaitForSecondsRealtime(kPopSeconds);
    // Checked again because the label may have gone during the flash.
    if (TotalCash) TotalCash->color = gold;
  }
  // Silences the result panel from here on. The buttons that leave it set the volume back to 1.
  AudioListener::volume = 0;
  ShowRateUs();
}

std::string GameMangere::PlayTimeText(float seconds) {
  // Drops the fraction, so 83.7 becomes 83 and is shown as "1:23". Minutes are not carried into
  // hours.
  int t = static_cast<int>(seconds);  // toward zero
  return std::to_string(t / 60) + ":" + std::to_string(t % 60);
}

void GameMangere::ShowPlayTime() {
  if (TotalTime) TotalTime->text = PlayTimeText(total_time);
}

void GameMangere::TimeUp() {
  // Stopping game time first also freezes a SomeWait that is still counting, so a late win does
  // not follow the time-up panel.
  Time::timeScale = 0;
  GamePause = true;
  if (GamePlaySoung) GamePlaySoung->mute = true;
  ShowPlayTime();
  if (TotalCash) TotalCash->text = "0";
  if (Reward) Reward->text = "000";
  // The win and time-up results share one panel and differ in its picture and buttons. LevelWin
  // hides the restart button, while this hides the next and reward buttons.
  if (BgPanel) BgPanel->sprite = TimeUpPanel;
  // Restart takes the place of the next button, which is hidden just below.
  if (restartButton && NextButton) restartButton->transform().SetPosition(NextButton->transform().position());
  SetShown(NextButton, false);
  SetShown(rewardedBtn, false);
  SetShown(FailCompletePanel, true);
  // The panel may be set up again by a repeated call, but the ad and the fail sound come once, and
  // not after a win that was already handled.
  if (isEnter) {
    if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
    isEnter = false;
    if (GPSoundsManaging::instance) GPSoundsManaging::instance->PlayShortClipsFunc(false, GPSoundsManaging::instance->failClip);
  }
}

void GameMangere::RateGame(std::string name) {
  if (name == "yes") {
    // This answer ends all later asking, both by this panel and by the store request in LevelWin.
    // A "no" stores nothing, so the question can return after another win.
    Prefs::SetInt(keys::kRateme, 1);
    UrlOpener::Open(Settings::Get("links", "gameStorePage"));
    SetShown(RateUsPanel, false);
  } else if (name == "no") {
    SetShown(RateUsPanel, false);
  }
}

void GameMangere::OKBtnFinishLevelPanel() {
  SetShown(finishLevelPanel, false);
  Click();
  // LevelWin muted the music and blocked play before showing this panel, so both are undone here
  // before the menu loads.
  if (GamePlaySoung) GamePlaySoung->mute = false;
  GamePause = false;
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  if (AdService::IsInterstitialAvailable()) AdService::ShowInterstitial();
  Engine::Get().scenes().LoadSceneAsync("Mainmenu");
  Time::timeScale = 1;
}

void GameMangere::RewardedDoubleCash() {
  WatchRewardedVideo([](GameMangere& gm) {
    // LevelWin has already paid the first 500, so only the second 500 is added, while the label
    // shows the sum of both, 1000.
    keys::AddGameCash(kRewardCash);
    if (gm.TotalCash) gm.TotalCash->text = std::to_string(2 * kRewardCash);
    // Hidden only after a completed video, so a cancelled or unavailable one can be tried again,
    // and the bonus is not offered twice.
    SetShown(gm.rewardedBtn, false);
  });
}

void GameMangere::ShowRateUs() {
  // Ask for a rating after a few wins that have no store review request of their own.
  if (Prefs::GetInt(keys::kRateme) == 1) return;
  if (CurrentRules().rateUsAsk) SetShown(RateUsPanel, true);
}

}  // namespace gw

using gw::GameMangere;
GW_REGISTER_COMPONENT(GameMangere)
