/*
 * Checks how long a toast stays, what a second one does to the first, and where it is painted. The
 * toast is reached through static calls, while the world moves the clock forward and collects the
 * painted quads.
 */
#include <gtest/gtest.h>

#include "platform/time.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

TEST(Toast, ShowsItsTextForItsSecondsOfRealTime) {
  UiWorld w;
  Toast::Show(" Connection Error ", 3.5f);
  EXPECT_EQ(" Connection Error ", Toast::Current());
  EXPECT_FALSE(w.Paint().empty());
  Time::timeScale = 0;  // a paused game: the real-time clock goes on
  w.Seconds(3.4);
  EXPECT_EQ(" Connection Error ", Toast::Current());
  // 3.4 + 0.2 = 3.6 s, just past the 3.5 s asked for.
  w.Seconds(0.2);
  EXPECT_EQ("", Toast::Current());
  EXPECT_TRUE(w.Paint().empty());
  Time::timeScale = 1;
}

TEST(Toast, ANewToastReplacesTheOldOneAndItsTime) {
  UiWorld w;
  Toast::Show("first", 5);
  w.Seconds(0.5);
  Toast::Show("second", 1);
  // Counted from the second Show: 0.9 s is inside its one second, and 1.1 s is past it.
  w.Seconds(0.9);
  EXPECT_EQ("second", Toast::Current());
  w.Seconds(0.2);
  EXPECT_EQ("", Toast::Current()) << "the first one's five seconds went with it";
}

TEST(Toast, SitsAtTheBottomCentreOfTheScreen) {
  UiWorld w;
  Toast::Show(" Connection Error ", 3.5f);
  std::vector<gfx::Quad2D> quads = w.Paint();
  ASSERT_FALSE(quads.empty());
  // Starting values beyond the screen, so the first quad replaces them.
  float left = 1e9f, right = -1e9f, top = 1e9f;
  for (auto& q : quads) {
    left = std::min(left, q.x);
    right = std::max(right, q.x + q.w);
    top = std::min(top, q.y);
  }
  EXPECT_NEAR(640, (left + right) / 2, 1);
  EXPECT_GT(top, 720 / 2);
  EXPECT_LT(right - left, 1280 * 0.9f);
}

}  // namespace
}  // namespace gw::test
