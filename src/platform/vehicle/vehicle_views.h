#pragma once
// The camera places a machine offers the follow camera: how far behind and how high the chase
// view sits, and the optional hood and wheel views (points on the machine to look from).
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace gw {

class VehicleViews : public Behaviour {
 public:
  static void Describe(Reflection<VehicleViews>& r);

  // Chase placement for machines that carry no views of their own.
  static constexpr float kDefaultDistance = 8.0f;
  static constexpr float kDefaultHeight = 3.0f;

  Ref<Transform> hoodView;   // none: the machine has no hood view
  Ref<Transform> wheelView;  // none: the machine has no wheel view
  float distance = kDefaultDistance;
  float height = kDefaultHeight;
};

}  // namespace gw
