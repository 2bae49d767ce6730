#pragma once
// On the forklift: in level 3 the worker boards it and a cement barrel driven into its pick-up
// zone goes onto the fork; in level 19 a barrel the forklift touches goes onto the fork.
#include <vector>

#include "machines/missing_parts.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class ForkLiftCementCapture : public Behaviour {
 public:
  static void Describe(Reflection<ForkLiftCementCapture>& r);

  Ref<GameObject> barrelsObject, dummyDriver, enterPoint, checkPointP;

  void OnTriggerEnter(Collider* other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  MissingParts missing_;
};

}  // namespace gw
