// A follower comes and goes with its leader, whoever switches the leader, and not otherwise.
#include <gtest/gtest.h>

#include "platform/active_mirror.h"
#include "test_world.h"

namespace gw::test {
namespace {

TEST(ActiveMirror, TheFollowerIsShownExactlyWhileTheLeaderIs) {
  TestWorld w;
  auto* mirror = w.Create("Row")->AddComponent<ActiveMirror>();
  GameObject* leader = w.Create("Next");
  GameObject* follower = w.Create("Again");
  mirror->leader = leader;
  mirror->follower = follower;
  follower->SetActive(false);
  w.Frames(1);
  EXPECT_TRUE(follower->activeSelf()) << "the leader is shown";
  leader->SetActive(false);
  w.Frames(1);
  EXPECT_FALSE(follower->activeSelf());
  follower->SetActive(true);  // someone else shows it: the mirror puts it back
  w.Frames(1);
  EXPECT_FALSE(follower->activeSelf());
  leader->SetActive(true);
  w.Frames(1);
  EXPECT_TRUE(follower->activeSelf());
}

}  // namespace
}  // namespace gw::test
