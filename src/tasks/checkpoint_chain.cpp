/*
 * Steps through one of four marker lists, chosen by checkPointObjectNo, with checkPointNo as the
 * position in it. NextCheckPoint only switches markers on and hides none. Both numbers are public
 * and reflected, so they are checked at each use.
 */
#include "tasks/checkpoint_chain.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace gw {

LevelWiseCheckPoint* LevelWiseCheckPoint::instance = nullptr;

void LevelWiseCheckPoint::Describe(Reflection<LevelWiseCheckPoint>& r) {
  r.field("checkPointNo", &LevelWiseCheckPoint::checkPointNo)
      .field("checkPointObjectNo", &LevelWiseCheckPoint::checkPointObjectNo)
      .field("chkPointsAndFinishPoint", &LevelWiseCheckPoint::chkPointsAndFinishPoint)
      .field("chkPointsAndFPObject2", &LevelWiseCheckPoint::chkPointsAndFPObject2)
      .field("chkPointsAndFPObject3", &LevelWiseCheckPoint::chkPointsAndFPObject3)
      .field("chkPointsAndFPObject4", &LevelWiseCheckPoint::chkPointsAndFPObject4)
      .field("finishNewObj", &LevelWiseCheckPoint::finishNewObj)
      .method("NextCheckPoint", &LevelWiseCheckPoint::NextCheckPoint);
}
GW_REGISTER_COMPONENT(LevelWiseCheckPoint)

void LevelWiseCheckPoint::Start() {
  instance = this;
  // Marker 0 counts as shown already, so the first NextCheckPoint call shows marker 1.
  checkPointNo = 0;
  checkPointObjectNo = 0;
}

void LevelWiseCheckPoint::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::vector<Ref<GameObject>>* LevelWiseCheckPoint::Route(int objectNo) {
  switch (objectNo) {
    case 0: return &chkPointsAndFinishPoint;
    case 1: return &chkPointsAndFPObject2;
    case 2: return &chkPointsAndFPObject3;
    case 3: return &chkPointsAndFPObject4;
    default: return nullptr;
  }
}

void LevelWiseCheckPoint::NextCheckPoint() {
  std::vector<Ref<GameObject>>* markers = Route(checkPointObjectNo);
  // -1 is let through so that a route can begin with its marker 0. With three markers, position 1
  // moves on to 2, and at 2 the call does nothing, since 2 + 1 reaches the size.
  if (!markers || checkPointNo < -1 || checkPointNo + 1 >= static_cast<int>(markers->size())) return;
  ++checkPointNo;
  if (GameObject* next = (*markers)[checkPointNo].get())
    next->SetActive(true);
  else
    log::Debug("LevelWiseCheckPoint: marker {} of route {} is missing", checkPointNo, checkPointObjectNo);
}

}  // namespace gw
