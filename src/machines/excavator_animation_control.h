#pragma once
// References the excavator's designer keeps together (the two sand heaps and the arm's
// animator); no behaviour of its own.
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class ExcavatorAnimationControl : public Behaviour {
 public:
  static void Describe(Reflection<ExcavatorAnimationControl>& r) {
    r.field("sandObjDumper", &ExcavatorAnimationControl::sandObjDumper)
        .field("sandObjExcavator", &ExcavatorAnimationControl::sandObjExcavator)
        .field("excavatorAnim", &ExcavatorAnimationControl::excavatorAnim);
  }
  Ref<GameObject> sandObjDumper, sandObjExcavator;
  Ref<Animator> excavatorAnim;
};

}  // namespace gw
