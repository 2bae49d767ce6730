#pragma once
// The arrow on the HUD that points the way: toward the next checkpoint of the route, else the
// parking marker, else the level's task zone, as seen from the camera the player looks through.
// It turns its `arrow` image (degrees clockwise on screen: straight up is straight ahead) and
// writes the distance in metres into `distanceText`; with nothing to reach it hides both.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/text.h"

namespace gw {

class GuideArrow : public Behaviour {
 public:
  static void Describe(Reflection<GuideArrow>& r);

  Ref<GameObject> arrow;
  Ref<Text> distanceText;

  // Where the player is to go now; false when there is nowhere.
  static bool NextGoal(Vector3* where);
  // The turn on screen (degrees, clockwise) that points from `eye` looking along `forward` to `goal`.
  static float ScreenTurn(const Vector3& eye, const Vector3& forward, const Vector3& goal);

  void LateUpdate() override;
};

}  // namespace gw
