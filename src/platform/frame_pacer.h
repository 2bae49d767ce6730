#pragma once
// Holds the frame loop to a rate when nothing else does: a window without vsync, or SDL's
// offscreen driver, would otherwise draw as fast as the machine goes and pile up frames the
// driver has not finished. Added as the last subsystem, so it waits after the frame is shown.
#include <chrono>

#include "platform/engine.h"

namespace gw {

class FramePacer : public Subsystem {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(double framesPerSecond);

  double framesPerSecond() const { return 1.0 / period_.count(); }
  // The moment the next frame may begin; a frame that ran late starts the schedule afresh
  // rather than hurrying the following frames to catch up.
  Clock::time_point NextFrameAt(Clock::time_point now);

  void EndFrame() override;

 private:
  std::chrono::duration<double> period_;
  Clock::time_point next_{};
};

}  // namespace gw
