// The HUD arrow points from the view toward the goal.
#include "tasks/guide_arrow.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

struct TurnCase {
  Vector3 forward, goal;
  float turn;  // degrees clockwise on screen
};

TEST(GuideArrow, TurnsClockwiseForAGoalOnTheRight) {
  const Vector3 eye(10, 3, 10);
  for (TurnCase c : {TurnCase{{0, 0, 1}, {10, 0, 50}, 0}, TurnCase{{0, 0, 1}, {40, 0, 10}, 90},
                     TurnCase{{0, 0, 1}, {-20, 0, 10}, -90}, TurnCase{{1, 0, 0}, {10, 0, 40}, -90},
                     TurnCase{{0, -0.5f, 1}, {20, 9, 20}, 45}, TurnCase{{0, 0, 1}, {10, 0, -30}, 180}}) {
    EXPECT_NEAR(c.turn, std::abs(c.turn) == 180 ? std::abs(GuideArrow::ScreenTurn(eye, c.forward, c.goal))
                                                : GuideArrow::ScreenTurn(eye, c.forward, c.goal), 1e-3)
        << "goal " << c.goal.x << " " << c.goal.z;
  }
}

}  // namespace
}  // namespace gw::test
