#pragma once
// Leads the driven machine along its route: only the next marker of the current route shows, and
// driving through it shows the one after. One route per machine the level hands over, plus the
// parking marker that ends the demolition levels.
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class LevelWiseCheckPoint : public Behaviour {
 public:
  static void Describe(Reflection<LevelWiseCheckPoint>& r);
  static LevelWiseCheckPoint* instance;

  int checkPointNo = 0;        // index of the marker shown last in the current route
  int checkPointObjectNo = 0;  // the current route, 0..3
  std::vector<Ref<GameObject>> chkPointsAndFinishPoint;
  std::vector<Ref<GameObject>> chkPointsAndFPObject2;
  std::vector<Ref<GameObject>> chkPointsAndFPObject3;
  std::vector<Ref<GameObject>> chkPointsAndFPObject4;
  Ref<GameObject> finishNewObj;

  void Start() override;
  void OnDestroy() override;

  // A marker of the current route was driven through: show the next one, if the route has one.
  void NextCheckPoint();
  // The markers of route 0..3, or null for any other number.
  std::vector<Ref<GameObject>>* Route(int objectNo);
};

}  // namespace gw
