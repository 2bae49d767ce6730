#pragma once
// The play scene's per-level content: when the intro ends it switches on the level's object
// group, puts the first machine on the level's start point, shows the task hint and types the
// opening notification; in levels 9 and 14 it also brings in the next machine on request.
// Other level scripts reach the scene objects held here through `instance`.
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace gw {

class LevelMangere : public Behaviour {
 public:
  static void Describe(Reflection<LevelMangere>& r);
  static LevelMangere* instance;

  // Machine templates; a copy is named after its template plus "(Clone)".
  Ref<GameObject> Bulldozer, Exxcavator, DumperTruck, CementMixture;
  // Child i is the start point (resp. the object group) of level i + 1.
  Ref<Transform> PlayerPostion;
  Ref<Transform> LevelNumber;
  Ref<GameObject> MiniMap;
  Ref<Image> TaskShow;
  Ref<GameObject> OilTask;
  std::shared_ptr<Sprite> Bricks, TyarChange, PickingObject;
  // Spawn points of the later machines of levels 9 and 14.
  std::vector<Ref<Transform>> vehiclPostion;

  int Number = 0;  // level 9: machines handed over so far
  bool pushingManActive = false;
  Ref<GameObject> excavatorCtrlBtn;

  // Held here for the level scripts of the task zones and movers.
  Ref<GameObject> tireChangeCam, workerTire, resetPosVehicle, pushingWheelMan, camPosForPushing;
  Ref<GameObject> wheelObj, wheelObjPosRot;
  Ref<GameObject> dummyExcavator, finishCutSceneObj, sandInDummper, sandInDummper2, sandHintImg;
  Ref<GameObject> fuelCane;
  std::vector<Ref<GameObject>> barrierPosInCircle;
  Ref<GameObject> terrainLayer;

  void Start() override;
  void OnDestroy() override;

  void LevelHandler();
  void Dumper_Truck_Spwn();

 private:
  void MachineViewOn();
  void Spawn(const Ref<GameObject>& machine, const Transform* place, const Quaternion& rotation);

  Ref<GameObject> TempLevelNumber;
  Ref<Transform> TempPlayerPostion;
};

}  // namespace gw
