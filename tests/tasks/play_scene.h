#pragma once
// A play scene built in code for the level and task components: a store in a fresh folder, the
// gameplay controller with the HUD objects these components switch, the machine camera rig, the
// short sound player, and a few helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "common/level_keys.h"
#include "level/level_setup.h"
#include "level/orbit_camera.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/temp_dir.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"
#include "test_world.h"

namespace gw::test {

class PlayScene : public testing::Test {
 protected:
  void SetUp() override { Prefs::Open(dir.path() / "prefs.sqlite"); }
  void TearDown() override { Prefs::Close(); }

  void SetLevel(int level, int mode = 0) {
    Prefs::SetInt(keys::kPlayLevelNumber, level);
    Prefs::SetInt(keys::kModeNo, mode);
  }

  GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* go = w.Create(name, parent);
    go->SetActive(active);
    return go;
  }

  // A machine the player drives: tagged "Player", with a body and a collider.
  GameObject* MakeMachine(const std::string& name = "Machine") {
    GameObject* go = Make(name);
    go->SetTag("Player");
    go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>();
    return go;
  }

  // Something a machine drives into.
  Collider* MakeMarker(const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
    GameObject* go = Make(name, parent);
    go->SetTag(tag);
    auto* c = go->AddComponent<BoxCollider>();
    c->isTrigger = true;
    return c;
  }

  // Built switched off, so the fields are set before the controller wakes.
  GameMangere* AddController() {
    GameObject* root = Make("GameController", nullptr, false);
    gm = root->AddComponent<GameMangere>();
    gm->DrvCam = Make("DrvCam", root);
    follow = gm->DrvCam->AddComponent<FollowCamera>();
    orbit = gm->DrvCam->AddComponent<MouseOrbitImproved>();
    playCamera = Make("PlayCamera", gm->DrvCam.get())->AddComponent<Camera>();
    gm->drvCanvas = Make("drvCanvas", root);
    gm->ButtonControl = Make("ButtonControl", root);
    gm->ExxcavatorAllTools = Make("ExxcavatorAllTools", root, false);
    gm->WorkerJoyStick = Make("WorkerJoyStick", root, false);
    gm->Worker = Make("Worker", root, false);
    gm->skipBtn = Make("skipBtn", root, false);
    gm->cutSceneObject = Make("cutSceneObject", root);
    gm->notifyImg = Make("notifyImg", root, false);
    gm->notifyTxt = Make("notifyTxt", root)->AddComponent<Text>();
    gm->finishPanelImg = Make("finishPanelImg", root, false);
    praise = Make("Praise", gm->finishPanelImg.get())->AddComponent<Text>();
    gm->snowParticles = Make("Snow", root);
    gm->chkPointParticles = Make("chkPointParticles", root, false);
    root->SetActive(true);
    return gm;
  }

  GPSoundsManaging* AddSounds() {
    GameObject* go = Make("Sounds", nullptr, false);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    sounds = go->AddComponent<GPSoundsManaging>();
    sounds->generalSource = source;
    sounds->checkPointClip = AudioClip::Load("checkpoint");
    sounds->typingClip = AudioClip::Load("typing");
    sounds->notificationClip = AudioClip::Load("notification");
    sounds->tireChangeClip = AudioClip::Load("tirechange");
    go->SetActive(true);
    return sounds;
  }

  // The objects of level 2's wheel change: the worker and his tyre, the pushing worker, the
  // tyre-change camera and the camera place for the push.
  void AddWheelBay() {
    setup->workerTire = Make("WorkerTire", nullptr, false);
    setup->pushingWheelMan = Make("PushingWheelMan", nullptr, false);
    setup->tireChangeCam = Make("TireChangeCam", nullptr, false);
    setup->camPosForPushing = Make("CamPosForPushing");
  }

  // The level content of every level: machine templates (tagged "Player", kept in a switched-off
  // holder), start points and object groups of the 20 levels, four spawn points and the hints.
  LevelMangere* AddLevelSetup() {
    GameObject* templates = Make("Templates", nullptr, false);
    GameObject* root = Make("LevelSetup", nullptr, false);
    setup = root->AddComponent<LevelMangere>();
    const char* names[] = {"Bulldozer", "Exxcavator 1", "dumper truck", "cement mixture"};
    Ref<GameObject>* slots[] = {&setup->Bulldozer, &setup->Exxcavator, &setup->DumperTruck, &setup->CementMixture};
    for (int i = 0; i < 4; ++i) {
      *slots[i] = Make(names[i], templates);
      (*slots[i])->SetTag("Player");
    }
    GameObject* starts = Make("Starts");
    GameObject* groups = Make("Groups");
    for (int i = 1; i <= 20; ++i) {
      GameObject* start = Make("Start" + std::to_string(i), starts);
      start->transform().localPosition = Vector3(10.0f * i, 0, 5);
      start->transform().SetLocalEulerAngles({0, 15.0f * i, 0});
      Make("Group" + std::to_string(i), groups, false);
    }
    setup->PlayerPostion = &starts->transform();
    setup->LevelNumber = &groups->transform();
    for (int k = 0; k < 4; ++k) {
      GameObject* spawn = Make("Spawn" + std::to_string(k));
      spawn->transform().localPosition = Vector3(100.0f + k, 0, -20);
      spawn->transform().SetLocalEulerAngles({0, 200.0f + 20.0f * k, 0});
      setup->vehiclPostion.push_back(&spawn->transform());
    }
    setup->TaskShow = Make("TaskShow", nullptr, false)->AddComponent<Image>();
    setup->OilTask = Make("OilTask", nullptr, false);
    setup->Bricks = Sprite::Load("rounded");
    setup->TyarChange = Sprite::Load("circle");
    setup->PickingObject = Sprite::Load("arrow_right");
    setup->excavatorCtrlBtn = Make("excavatorCtrlBtn");
    root->SetActive(true);
    return setup;
  }

  // Machines the level setup has brought in so far.
  static std::vector<GameObject*> Copies() {
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Get().objects())
      if (go->name.ends_with("(Clone)")) out.push_back(go);
    return out;
  }

  // What the notification box shows once every notification started so far has been typed
  // (before any of them clears the box).
  std::string TypedNotification(size_t letters) {
    w.Seconds(1.0 + 0.05 * static_cast<double>(letters) + 0.3);
    return gm->notifyTxt->text;
  }

  TempDir dir;
  TestWorld w;
  GameMangere* gm = nullptr;
  FollowCamera* follow = nullptr;
  MouseOrbitImproved* orbit = nullptr;
  Camera* playCamera = nullptr;
  Text* praise = nullptr;
  GPSoundsManaging* sounds = nullptr;
  LevelMangere* setup = nullptr;
};

}  // namespace gw::test
