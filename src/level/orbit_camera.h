#pragma once
// The free-look camera of the machine camera rig: circles the machine at a distance fixed per
// machine type, turned by the on-screen look control, the look keys or stick, or a mouse drag
// over the view. It is one of the rig's views: switched on,
// it takes the machine the follow camera follows and flashes its hint image. Its yaw is also the
// walking worker's heading.
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace gw {

class Rigidbody;

class MouseOrbitImproved : public Behaviour {
 public:
  static void Describe(Reflection<MouseOrbitImproved>& r);
  static MouseOrbitImproved* instance;

  Ref<Transform> target;
  float distance = 5.0f;
  float xSpeed = 120.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  float GetX() const { return x; }
  // Folds one turn off an angle beyond ±360, then clamps it.
  static float ClampAngle(float angle, float min, float max);

  Routine OrbitImgOnOFF();

 private:
  void ApplyDistancePreset(const std::string& targetName);

  Rigidbody* rigidbody = nullptr;
  float x = 0.0f;
  float y = 0.0f;
  bool dragging_ = false;
};

}  // namespace gw
