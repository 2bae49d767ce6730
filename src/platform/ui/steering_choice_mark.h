#pragma once
// Marks the steering choice a button stands for: the Image on its object takes `selectedColor`
// while that choice is the one in force and `normalColor` otherwise, so the player sees which
// steering is on. `choice` is "wheel", "tilt" or "buttons" (the left/right buttons).
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class SteeringChoiceMark : public Behaviour {
 public:
  static void Describe(Reflection<SteeringChoiceMark>& r);

  std::string choice = "buttons";
  Color selectedColor{0.96f, 0.7f, 0.1f, 1};
  Color normalColor{0.11f, 0.14f, 0.19f, 0.75f};

  // Whether `choice` is the steering in force now.
  bool selected() const;
  void Update() override;
};

}  // namespace gw
