#pragma once
// Pulls its object back to where it stood at start, at most `speed` units per second.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class CementBoxMove : public Behaviour {
 public:
  static void Describe(Reflection<CementBoxMove>& r);
  static CementBoxMove* instance;

  Vector3 firstpoint{0, 0, 0};
  float speed = 1;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace gw
