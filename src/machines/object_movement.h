#pragma once
// Walks an animated figure to a target and stops its walk there; in the wheel-pushing scene the
// figure hands the wheel over to its carry point on arrival.
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class ObjectMovement : public Behaviour {
 public:
  static void Describe(Reflection<ObjectMovement>& r);

  // Closer than this to the target counts as arrived.
  static constexpr float kArrived = 0.001f;

  float speed = 1;
  Ref<Animator> animWalk;
  Ref<GameObject> targetPos;

  void Start() override;
  void Update() override;
};

}  // namespace gw
