#pragma once
// Keeps `follower` shown exactly while `leader` is: a button that belongs with another one
// comes and goes with it, whoever switches the leader.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class ActiveMirror : public Behaviour {
 public:
  static void Describe(Reflection<ActiveMirror>& r);

  Ref<GameObject> leader;
  Ref<GameObject> follower;

  void LateUpdate() override;
};

}  // namespace gw
