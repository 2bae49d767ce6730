#pragma once
// Stands in for the excavator's arm in the trench sample: a bucket that the script lowers into
// the ground and drags along a straight trench. Like the real digging probe it looks up from
// the bucket's edge and, while it meets the terrain above it, publishes the dig point.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class TrenchBucket : public Behaviour {
 public:
  static void Describe(Reflection<TrenchBucket>& r);

  Vector3 from{0, 0, 0}, to{0, 0, 0};  // the trench's ends, at the bucket edge's depth
  float speed = 1;                     // metres per second along the trench
  bool digging = false;
  float surfaceHere = 0;  // the ground's height right above the bucket, read by a ray from above

  void Update() override;
  void Dig();   // bound to the script: down into the ground at `from`, then along to `to`
  void Lift();  // out of the ground
};

}  // namespace gw
