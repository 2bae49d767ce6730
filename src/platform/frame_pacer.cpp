/*
 * Sleeps out the rest of each frame period.
 */
#include "platform/frame_pacer.h"

#include <thread>

namespace gw {

FramePacer::FramePacer(double framesPerSecond) : period_(1.0 / framesPerSecond) {}

FramePacer::Clock::time_point FramePacer::NextFrameAt(Clock::time_point now) {
  auto period = std::chrono::duration_cast<Clock::duration>(period_);
  // With a 20 ms period and a last deadline of 100, now 115 gives 120, but 125 restarts at 125.
  if (next_ == Clock::time_point{} || now > next_ + period) next_ = now;
  else next_ += period;
  return next_;
}

void FramePacer::EndFrame() { std::this_thread::sleep_until(NextFrameAt(Clock::now())); }

}  // namespace gw
