#pragma once
// A loose piece of a job (a stone, a road blocker) that has been pressed through the ground or
// has left the site is put back where the level placed it, so the job can still be done. A piece
// counts as lost once it is `belowStart` metres under the height it started at.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class FallenPieceReturn : public Behaviour {
 public:
  static void Describe(Reflection<FallenPieceReturn>& r);

  float belowStart = 5;

  void Start() override;
  void FixedUpdate() override;

 private:
  Vector3 startPosition_{0, 0, 0};
  Quaternion startRotation_ = kIdentity;
};

}  // namespace gw
