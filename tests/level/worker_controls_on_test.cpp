// Level 3 opens on foot: when the cut scene hands over, the worker and the camera behind him come
// on with his joystick, so the player sees where he walks.
#include <gtest/gtest.h>

#include "tasks/play_scene.h"

namespace gw::test {
namespace {

class WorkerControls : public PlayScene {};

TEST_F(WorkerControls, TheWalkStartsWithTheWorkerHisCameraAndHisJoystick) {
  SetLevel(3);
  AddController();
  gm->WorkerCam1 = Make("WorkerCam1", gm->Worker.get(), false);
  gm->WorkerCam1->AddComponent<Camera>();
  w.Frames(1);
  gm->WorkerControlsOn();
  EXPECT_TRUE(gm->Worker->activeInHierarchy());
  EXPECT_TRUE(gm->WorkerCam1->activeInHierarchy()) << "a camera is on";
  EXPECT_TRUE(gm->WorkerJoyStick->activeSelf());
  EXPECT_FALSE(gm->DrvCam->activeSelf());
  EXPECT_FALSE(gm->ButtonControl->activeSelf());
  gm->WorkingControlOff();
  EXPECT_FALSE(gm->WorkerCam1->activeSelf()) << "boarding hands over to the machine camera";
  EXPECT_TRUE(gm->DrvCam->activeSelf());
}

}  // namespace
}  // namespace gw::test
