#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace gw {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, SpacesFramesOnePeriodApart) {
  FramePacer pacer(50);  // 20 ms
  Clock::time_point t0 = Clock::now();
  EXPECT_EQ(t0, pacer.NextFrameAt(t0));
  // A quick frame waits for its slot; the slots stay on the grid however early the ask.
  EXPECT_EQ(t0 + 20ms, pacer.NextFrameAt(t0 + 3ms));
  EXPECT_EQ(t0 + 40ms, pacer.NextFrameAt(t0 + 25ms));
}

TEST(FramePacer, ALateFrameStartsTheScheduleAfreshInsteadOfRushing) {
  FramePacer pacer(50);
  Clock::time_point t0 = Clock::now();
  pacer.NextFrameAt(t0);
  Clock::time_point late = t0 + 200ms;  // a hitch of ten frames
  EXPECT_EQ(late, pacer.NextFrameAt(late));
  EXPECT_EQ(late + 20ms, pacer.NextFrameAt(late + 1ms));
}

}  // namespace
}  // namespace gw
