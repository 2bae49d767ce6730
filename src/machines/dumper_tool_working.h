#pragma once
// The dumper truck's tipping bed: while the HUD's bed buttons hold `Up` or `Dwon` the bed and its
// hydraulic bar turn about their hinges; lowering a bed that tipped past 20 degrees with sand on
// board drains the heap (`dumperSand`) in small timed steps.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DumperToolWorking : public Behaviour {
 public:
  static void Describe(Reflection<DumperToolWorking>& r);
  static DumperToolWorking* instance;

  // Stops of the two joints and the angle that arms the drain, in degrees.
  static constexpr float kBedTop = 28.65f;
  static constexpr float kBarTop = 47.0f;
  static constexpr float kDrainAngle = 20.0f;

  Ref<GameObject> dumperBack, dumperBackBar;
  float dumperBackSpeed = 25;
  float dumperBackBarSpeed = 70;
  bool ActivateParticles = false;
  float fillingSpeedCounter = 0;
  float counter = 1;
  Ref<GameObject> dumperSand, dumperSandDummy, particlesSand, dumperParticles, DumperStones;
  bool Up = false;
  bool Dwon = false;
  float TempValue = 0;
  // The joints' angles about their local x axes. Kept here and written out, never read back from
  // the rotation (a read-back 0 can come back as 359.99 and snap the bed to its top stop).
  float bedAngle = 0;
  float barAngle = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  Routine SandFilling(float value);

 private:
  void Tilt(float dt);
  void WriteJoint(const Ref<GameObject>& joint, float angle) const;
};

}  // namespace gw
