#pragma once
// The digging probe at the excavator's bucket. It tells when the bucket is under the ground,
// fills the bucket there, publishes the dig point for the ground to sink, and empties a loaded
// bucket with a pour when it is tipped. Its object's three children, in order: the pour
// particles, the group of tool colliders, the sand in the bucket.
#include "platform/behaviour.h"
#include "platform/physics/physics.h"
#include "platform/reflection.h"

namespace gw {

class ExcavatorDiging : public Behaviour {
 public:
  static void Describe(Reflection<ExcavatorDiging>& r);
  static ExcavatorDiging* insance;
  static Vector3 hitPoint;
  static bool isGrounded;
  static bool isdigg;

  static constexpr float kPourSeconds = 2;

  RaycastHit hit;
  bool sandfill = false;
  Ref<GameObject> particles, sand, toolColliders;
  bool fillingSand = false;
  int excavatortasks = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void OnTriggerStay(Collider* other) override;

  void StopParticles();

 private:
  void SetToolCollidersTrigger(bool trigger);
  bool pourPending_ = false;  // one stop per pour
};

}  // namespace gw
