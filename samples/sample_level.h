#pragma once
// Makes a sample scene play as one of the game's levels: writes the level number to the store
// when it wakes, before any component reads it at start.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class SampleLevel : public Behaviour {
 public:
  static void Describe(Reflection<SampleLevel>& r);

  int level = 1;

  void Awake() override;
};

}  // namespace gw
