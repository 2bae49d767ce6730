#pragma once
// Snow lying on a prop (a tree's crown, a roof, a cone's foot): the object it sits on shows only
// in the snow mode, so one prop serves both modes.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class SnowCover : public Behaviour {
 public:
  static void Describe(Reflection<SnowCover>& r);
  void Awake() override;
};

}  // namespace gw
