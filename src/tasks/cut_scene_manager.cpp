/*
 * Plays a level's opening dialogue and then hands control to the player. Start picks the level's
 * two lines, ControlsOnOffFunc holds the opening shot, and ChattingTxt runs twice, first for the
 * opening speaker and then for the driver, with talkingCount telling the two runs apart. The
 * second run ends in ControlsActive, which can also be called earlier to cut the dialogue short.
 * Update and Hurry steer a running line only through flags that the coroutine reads between its
 * waits.
 */
#include "tasks/cut_scene_manager.h"

#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/list_entry.h"
#include "common/set_shown.h"
#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "level/level_setup.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/level_cut_scene.h"

namespace gw {

CutSceneManager* CutSceneManager::instance = nullptr;

namespace {

// Cameras are used by position: 0 is the opening shot, 1 the first speaker, 2 the driver. Without
// a cast the result is null, which the callers pass on.
Ref<GameObject> CameraOf(const LevelWiseCutSceneManager* cast, int index) {
  if (!cast) {
    log::Debug("CutSceneManager: no level cut-scene cast for camera {}", index);
    return nullptr;
  }
  return ListEntry(cast->camerasManagment, index, "CutSceneManager: camerasManagment");
}

// In snow mode the snow falls in front of whichever camera is showing.
void MoveSnowUnder(GameObject* holder) {
  if (keys::CurrentMode() != 1) return;
  GameMangere* gm = GameMangere::instance;
  if (!gm || !gm->snowParticles || !holder) {
    log::Debug("CutSceneManager: no snow or camera to move the snow under");
    return;
  }
  Transform& snow = gm->snowParticles->transform();
  // The snow keeps no world pose of its own: with its local offset and turn reset, it sits exactly
  // at the holder and follows it.
  snow.SetParent(&holder->transform(), false);
  snow.localPosition = vec::zero;
  snow.localRotation = kIdentity;
}

void SetTalking(const Ref<Animator>& anim, const std::string& parameter, bool on) {
  if (anim)
    anim->SetBool(parameter, on);
  else
    log::Debug("CutSceneManager: no animator for \"{}\"", parameter);
}

}  // namespace

void CutSceneManager::Describe(Reflection<CutSceneManager>& r) {
  r.field("levelsCutScene", &CutSceneManager::levelsCutScene)
      .field("blinkImg", &CutSceneManager::blinkImg)
      .field("bottomTxtBar", &CutSceneManager::bottomTxtBar)
      .field("driverImg", &CutSceneManager::driverImg)
      .field("buissnessManImg", &CutSceneManager::buissnessManImg)
      .field("buissnessMan2Img", &CutSceneManager::buissnessMan2Img)
      .field("buissnessManTxt", &CutSceneManager::buissnessManTxt)
      .field("driverTxt", &CutSceneManager::driverTxt)
      .field("objectiveStrBuissnessMan", &CutSceneManager::objectiveStrBuissnessMan)
      .field("objectiveStrDriver", &CutSceneManager::objectiveStrDriver)
      .field("storeStrBM", &CutSceneManager::storeStrBM)
      .field("storeStrDriver", &CutSceneManager::storeStrDriver)
      .field("talkingCount", &CutSceneManager::talkingCount)
      .field("levelNumber", &CutSceneManager::levelNumber)
      .method("ControlsOnOffFunc", &CutSceneManager::ControlsOnOffFunc)
      .method("ControlsActive", &CutSceneManager::ControlsActive)
      .method("SkipButtonActive", &CutSceneManager::SkipButtonActive)
      .method("Hurry", &CutSceneManager::Hurry);
}
GW_REGISTER_COMPONENT(CutSceneManager)

void CutSceneManager::Awake() { instance = this; }

void CutSceneManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CutSceneManager::Start() {
  // These are reflected fields, so values loaded with the scene are overwritten here before a
  // routine reads them.
  talkingCount = 0;
  const int level = keys::CurrentLevel();
  // Lists are indexed from 0 while the rules take the level's own number: level 5 uses entry 4,
  // and RulesOf gets levelNumber + 1.
  levelNumber = level - 1;
  if (!IsLevel(level)) {
    // No cut scene to play; the hand-over lets the level setup send the player back.
    log::Error("CutSceneManager: level {} is not a level of the game", level);
    ControlsActive();
    return;
  }
  storeStrBM = ListEntry(objectiveStrBuissnessMan, levelNumber, "CutSceneManager: objectiveStrBuissnessMan");
  storeStrDriver = ListEntry(objectiveStrDriver, levelNumber, "CutSceneManager: objectiveStrDriver");
  StartRoutine(ControlsOnOffFunc());
}

Routine CutSceneManager::ControlsOnOffFunc() {
  log::Debug("Wroking Time");
  SetShown(ListEntry(levelsCutScene, levelNumber, "CutSceneManager: levelsCutScene"), true, "level cut scene");
  GameMangere* gm = GameMangere::instance;
  if (gm) SetShown(gm->drvCanvas, false, "drvCanvas");
  MoveSnowUnder(CameraOf(LevelWiseCutSceneManager::instance, 0).get());

  // Guards the table lookup: a level without a start time goes straight on after a wait of zero
  // seconds.
  const bool known = levelNumber >= 0 && levelNumber < static_cast<int>(levelsCutSceneStartTime.size());
  co_await WaitForSeconds(known ? levelsCutSceneStartTime[levelNumber] : 0.0f);

  // Looked up again, since the cast may have appeared or gone during the wait.
  LevelWiseCutSceneManager* cast = LevelWiseCutSceneManager::instance;
  SetShown(bottomTxtBar, true, "bottomTxtBar");
  SetShown(CameraOf(cast, 0), false, "opening shot camera");
  if (known) {
    // Only the picture depends on who speaks first. It is swapped in the field itself, so the call
    // below stays the same for all three; the text box and the animator do not change.
    switch (RulesOf(levelNumber + 1).firstSpeaker) {
      case Speaker::BusinessMan: break;
      case Speaker::BusinessMan2: buissnessManImg = buissnessMan2Img; break;
      case Speaker::Driver: buissnessManImg = driverImg; break;
    }
  }
  StartRoutine(ChattingTxt(buissnessManTxt, storeStrBM, cast ? cast->manTalkingAnim : nullptr, "meeting",
                           CameraOf(cast, 1), false, 0, buissnessManImg));
}

// Types one line, holds it, clears it, then either starts the driver's line or hands over. Strings
// and references are passed by value because the coroutine outlives the call that started it.
Routine CutSceneManager::ChattingTxt(Ref<Text> txtChat, std::string storeStr, Ref<Animator> objectAnim,
                                     std::string animStr, Ref<GameObject> cameraNo, [[maybe_unused]] bool turn,
                                     [[maybe_unused]] int talkCount, Ref<GameObject> imgOf) {
  GPSoundsManaging* sounds = GPSoundsManaging::instance;
  SetShown(imgOf, true, "speaker picture");
  SetTalking(objectAnim, animStr, true);
  SetShown(cameraNo, true, "speaker camera");
  MoveSnowUnder(cameraNo.get());
  if (sounds) sounds->PlayShortClipsFunc(true, sounds->typingClip);

  typing_ = true;
  // Drops a hurry left from the line before, which would otherwise put this one up at once.
  hurry_ = false;
  // At 0.08 s a character, a line of 50 takes about 4 s. A hurry seen at i = 10 appends everything
  // from index 10, so no character is lost or doubled.
  for (size_t i = 0; i < storeStr.size(); ++i) {
    if (hurry_) {
      if (txtChat) txtChat->text += storeStr.substr(i);
      break;
    }
    if (txtChat) txtChat->text += storeStr[i];
    co_await WaitForSeconds(0.08f);
  }
  typing_ = false;
  // A tap during the wait after the last character also leads here: the text is already complete,
  // but it still gets the longer hold.
  if (hurry_) {
    // Hurried, the whole line is up at once: it stays for reading until the next tap.
    reading_ = true;
    // A tap that closed the previous line leaves this set, and would end the new hold at once.
    next_ = false;
    const double until = Time::time + kHurriedLineHold;
    co_await WaitUntil([this, until] { return next_ || Time::time >= until; });
    reading_ = false;
  } else {
    co_await WaitForSeconds(0.5f);
  }

  if (txtChat) txtChat->text = "";
  SetTalking(objectAnim, animStr, false);
  SetShown(imgOf, false, "speaker picture");
  sounds = GPSoundsManaging::instance;
  if (sounds && sounds->generalSource) sounds->generalSource->Stop();

  // 1 means the line just finished was the driver's, the last one. Closing the picture comes
  // before ControlsActive, because that call stops all routines, this one included.
  if (talkingCount == 1) {
    SetShown(bottomTxtBar, false, "bottomTxtBar");
    co_await WaitForSeconds(0.5f);
    SetTalking(objectAnim, animStr, false);
    SetShown(cameraNo, false, "speaker camera");
    ControlsActive();
    co_return;
  }

  LevelWiseCutSceneManager* cast = LevelWiseCutSceneManager::instance;
  SetShown(cameraNo, false, "speaker camera");
  Ref<Animator> driverAnim = cast ? cast->driverTalkingAnim : nullptr;
  // From here the new run owns typing_, hurry_ and the other line flags, so this one must not
  // touch them again.
  StartRoutine(ChattingTxt(driverTxt, storeStrDriver, driverAnim, "driverTalk", CameraOf(cast, 2), false, 1,
                           driverImg));
  SetShown(CameraOf(cast, 1), false, "first speaker camera");
  // driverAnim can only be set when cast is, so cast needs no check of its own.
  if (driverAnim && cast->driverCurrentPos)
    driverAnim->transform()->SetPosition(cast->driverCurrentPos->position());
  else
    log::Debug("CutSceneManager: no driver figure or place for the driver's line");
  // Setting this after the start is early enough: the new run reads it only after its own waits,
  // which last at least half a second even for an empty line.
  talkingCount = 1;
}

void CutSceneManager::ControlsActive() {
  // The end of the dialogue and a skip can both arrive here; the level must be set up only once.
  if (handedOver) {
    log::Debug("CutSceneManager: the controls were handed over already");
    return;
  }
  handedOver = true;
  // A skip ends the dialogue here, so the end of a line cannot hand over a second time.
  StopAllRoutines();

  GameMangere* gm = GameMangere::instance;
  LevelMangere* setup = LevelMangere::instance;
  SetShown(bottomTxtBar, false, "bottomTxtBar");
  SetShown(ListEntry(levelsCutScene, levelNumber, "CutSceneManager: levelsCutScene"), false, "level cut scene");

  // Either way LevelHandler runs once. On the driving side Retarget follows it, so the camera
  // picks its target after the level has been set up.
  if (RulesOf(levelNumber + 1).startsOnFoot) {
    if (gm) gm->WorkerControlsOn();
    if (setup) setup->LevelHandler();
  } else {
    if (gm) SetShown(gm->drvCanvas, true, "drvCanvas");
    if (setup) setup->LevelHandler();
    if (gm) {
      SetShown(gm->DrvCam, true, "DrvCam");
      if (FollowCamera* follow = gm->DrvCam ? gm->DrvCam->GetComponent<FollowCamera>() : nullptr)
        follow->Retarget();
      else
        log::Debug("CutSceneManager: no follow camera to aim at the machine");
    }
    SetShown(blinkImg, false, "blinkImg");
    if (gm) SetShown(gm->skipBtn, false, "skipBtn");
  }
  if (!setup) log::Debug("CutSceneManager: no level setup to prepare the level");

  // The snow still hangs under a cut-scene camera, so it moves to the object that holds the
  // playing camera, which may be a child of DrvCam.
  Camera* playCamera = gm && gm->DrvCam ? gm->DrvCam->GetComponentInChildren<Camera>() : nullptr;
  MoveSnowUnder(playCamera ? playCamera->gameObject() : nullptr);
}

void CutSceneManager::Update() {
  if (handedOver || (!typing_ && !reading_)) return;
  // A tap on a control belongs to that control and must not hurry the line as well.
  bool tapOnView = Input::GetMouseButtonDown(0) && !UiSystem::ControlAt(Input::mousePosition());
  if (tapOnView || Input::GetKeyDown("space") || Input::GetKeyDown("return")) Hurry();
}

void CutSceneManager::Hurry() {
  // Typing is tested first, so one tap completes the line and the next one closes it. Outside both
  // phases a call has no effect.
  if (typing_) hurry_ = true;
  else if (reading_) next_ = true;
}

// Only brings the button up; the dialogue runs on.
void CutSceneManager::SkipButtonActive() {
  if (GameMangere* gm = GameMangere::instance) SetShown(gm->skipBtn, true, "skipBtn");
}

}  // namespace gw
