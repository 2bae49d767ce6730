#pragma once
// Lines up the active children of its object side by side, centred as a group with `spacing`
// layout units between them, so a row of buttons stays balanced when one of them is hidden.
// Each child keeps its own size and height; only its horizontal place is set.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class RowLayout : public Behaviour {
 public:
  static void Describe(Reflection<RowLayout>& r);

  float spacing = 20;

  void LateUpdate() override;
};

}  // namespace gw
