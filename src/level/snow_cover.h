#pragma once
// Snow lying on a prop (a tree's crown, a roof, a cone's foot): the object it sits on shows only
// in the snow mode, so one prop serves both modes. Snow on one block of a stack (a brick of a
// wall) lies only on the top one: set onTopOnly and it is not shown where, when the scene
// starts, a solid collider sits right above it.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class SnowCover : public Behaviour {
 public:
  bool onTopOnly = false;

  static void Describe(Reflection<SnowCover>& r);
  void Awake() override;
  void Start() override;
};

}  // namespace gw
