#pragma once
// The dumper truck's tipping bed: the HUD's bed buttons hold `Up` and `Dwon`; `dumperSand` is the
// sand heap on the bed (active while the truck carries sand).
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DumperToolWorking : public Behaviour {
 public:
  static void Describe(Reflection<DumperToolWorking>& r);
  static DumperToolWorking* instance;

  bool Up = false;
  bool Dwon = false;
  Ref<GameObject> dumperSand;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gw
