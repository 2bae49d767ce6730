#include "tasks/cut_scene_manager.h"
#include "level/set_shown.h"

#include <iterator>

#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "level/level_keys.h"
#include "level/level_setup.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/level_cut_scene.h"

namespace gw {

CutSceneManager* CutSceneManager::instance = nullptr;

namespace {

enum class FirstSpeaker { BusinessMan, BusinessMan2, Driver };
using S = FirstSpeaker;

// Whose picture goes with the first line, index level - 1.
constexpr FirstSpeaker kFirstSpeaker[] = {
    S::BusinessMan,  S::BusinessMan2, S::BusinessMan2, S::BusinessMan2, S::BusinessMan,  // 1-5
    S::BusinessMan2, S::BusinessMan2, S::BusinessMan2, S::Driver,       S::BusinessMan,  // 6-10
    S::BusinessMan,  S::BusinessMan2, S::BusinessMan,  S::BusinessMan2, S::BusinessMan2,  // 11-15
    S::BusinessMan,  S::BusinessMan,  S::BusinessMan2, S::BusinessMan2, S::BusinessMan,  // 16-20
};
static_assert(std::size(kFirstSpeaker) == CutSceneManager::levelsCutSceneStartTime.size());

template <class T>
T Entry(const std::vector<T>& list, int index, const char* what) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    log::Error("CutSceneManager: {} has no entry {}", what, index);
    return T{};
  }
  return list[index];
}

Ref<GameObject> CameraOf(const LevelWiseCutSceneManager* cast, int index) {
  if (!cast) {
    log::Debug("CutSceneManager: no level cut-scene cast for camera {}", index);
    return nullptr;
  }
  return Entry(cast->camerasManagment, index, "camerasManagment");
}

// In snow mode the snow falls in front of whichever camera is showing.
void MoveSnowUnder(GameObject* holder) {
  if (Prefs::GetInt(keys::kModeNo) != 1) return;
  GameMangere* gm = GameMangere::instance;
  if (!gm || !gm->snowParticles || !holder) {
    log::Debug("CutSceneManager: no snow or camera to move the snow under");
    return;
  }
  Transform& snow = gm->snowParticles->transform();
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
      .method("SkipButtonActive", &CutSceneManager::SkipButtonActive);
}
GW_REGISTER_COMPONENT(CutSceneManager)

void CutSceneManager::Awake() { instance = this; }

void CutSceneManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CutSceneManager::Start() {
  talkingCount = 0;
  const int level = Prefs::GetInt(keys::kPlayLevelNumber);
  levelNumber = level - 1;
  if (level < keys::kFirstLevel || level > keys::kLastLevel) {
    // No cut scene to play; the hand-over lets the level setup send the player back.
    log::Error("CutSceneManager: level {} is not a level of the game", level);
    ControlsActive();
    return;
  }
  storeStrBM = Entry(objectiveStrBuissnessMan, levelNumber, "objectiveStrBuissnessMan");
  storeStrDriver = Entry(objectiveStrDriver, levelNumber, "objectiveStrDriver");
  StartRoutine(ControlsOnOffFunc());
}

Routine CutSceneManager::ControlsOnOffFunc() {
  log::Debug("Wroking Time");
  SetShown(Entry(levelsCutScene, levelNumber, "levelsCutScene"), true, "level cut scene");
  GameMangere* gm = GameMangere::instance;
  if (gm) SetShown(gm->drvCanvas, false, "drvCanvas");
  MoveSnowUnder(CameraOf(LevelWiseCutSceneManager::instance, 0).get());

  const bool known = levelNumber >= 0 && levelNumber < static_cast<int>(levelsCutSceneStartTime.size());
  co_await WaitForSeconds(known ? levelsCutSceneStartTime[levelNumber] : 0.0f);

  LevelWiseCutSceneManager* cast = LevelWiseCutSceneManager::instance;
  SetShown(bottomTxtBar, true, "bottomTxtBar");
  SetShown(CameraOf(cast, 0), false, "opening shot camera");
  if (known) {
    switch (kFirstSpeaker[levelNumber]) {
      case S::BusinessMan: break;
      case S::BusinessMan2: buissnessManImg = buissnessMan2Img; break;
      case S::Driver: buissnessManImg = driverImg; break;
    }
  }
  StartRoutine(ChattingTxt(buissnessManTxt, storeStrBM, cast ? cast->manTalkingAnim : nullptr, "meeting",
                           CameraOf(cast, 1), false, 0, buissnessManImg));
}

Routine CutSceneManager::ChattingTxt(Ref<Text> txtChat, std::string storeStr, Ref<Animator> objectAnim,
                                     std::string animStr, Ref<GameObject> cameraNo, [[maybe_unused]] bool turn,
                                     [[maybe_unused]] int talkCount, Ref<GameObject> imgOf) {
  GPSoundsManaging* sounds = GPSoundsManaging::instance;
  SetShown(imgOf, true, "speaker picture");
  SetTalking(objectAnim, animStr, true);
  SetShown(cameraNo, true, "speaker camera");
  MoveSnowUnder(cameraNo.get());
  if (sounds) sounds->PlayShortClipsFunc(true, sounds->typingClip);

  for (char letter : storeStr) {
    if (txtChat) txtChat->text += letter;
    co_await WaitForSeconds(0.08f);
  }
  co_await WaitForSeconds(0.5f);

  if (txtChat) txtChat->text = "";
  SetTalking(objectAnim, animStr, false);
  SetShown(imgOf, false, "speaker picture");
  sounds = GPSoundsManaging::instance;
  if (sounds && sounds->generalSource) sounds->generalSource->Stop();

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
  StartRoutine(ChattingTxt(driverTxt, storeStrDriver, driverAnim, "driverTalk", CameraOf(cast, 2), false, 1,
                           driverImg));
  SetShown(CameraOf(cast, 1), false, "first speaker camera");
  if (driverAnim && cast->driverCurrentPos)
    driverAnim->transform()->SetPosition(cast->driverCurrentPos->position());
  else
    log::Debug("CutSceneManager: no driver figure or place for the driver's line");
  talkingCount = 1;
}

void CutSceneManager::ControlsActive() {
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
  SetShown(Entry(levelsCutScene, levelNumber, "levelsCutScene"), false, "level cut scene");

  // Level 3 starts on foot.
  if (levelNumber + 1 == 3) {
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

  Camera* playCamera = gm && gm->DrvCam ? gm->DrvCam->GetComponentInChildren<Camera>() : nullptr;
  MoveSnowUnder(playCamera ? playCamera->gameObject() : nullptr);
}

void CutSceneManager::SkipButtonActive() {
  if (GameMangere* gm = GameMangere::instance) SetShown(gm->skipBtn, true, "skipBtn");
}

}  // namespace gw
