#pragma once
// A marker some scene objects carry; it does nothing.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class PEDestoryTimed : public Behaviour {
 public:
  static void Describe(Reflection<PEDestoryTimed>&) {}
};

}  // namespace gw
