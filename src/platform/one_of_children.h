#pragma once
// Keeps one of its object's children and switches the others off, picked by where the object
// stands: copies of one prop placed in a row or a ring (trees, rocks) take different shapes, and
// a place always gets the same one, so every run looks the same.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class OneOfChildren : public Behaviour {
 public:
  static void Describe(Reflection<OneOfChildren>& r);
  // The child kept at this world position, for `count` children.
  static int Pick(const Vector3& position, int count);
  void Awake() override;
};

}  // namespace gw
