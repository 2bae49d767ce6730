#pragma once
// Reads the shown terrain at a few points for the trench sample: the ground's height there and
// how much of it is dug earth, so a script can see what the bucket has done.
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class GroundProbe : public Behaviour {
 public:
  static void Describe(Reflection<GroundProbe>& r);

  std::vector<Vector3> points;  // where to look; only x and z count
  std::vector<float> heights;   // world height of the ground at each point
  std::vector<float> dugEarth;  // weight of the dug-earth layer there, 0..1

  void Update() override;
};

}  // namespace gw
