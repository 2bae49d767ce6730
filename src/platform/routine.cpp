/*
 * Decides when a suspended routine may go on and logs exceptions that escape from one.
 */
#include "platform/routine.h"

#include <exception>
#include <spdlog/spdlog.h>

namespace gw {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the current exception to learn its type. Since it is swallowed here, the coroutine
    // goes on to its final suspend and counts as done.
    throw;
  } catch (const std::exception& e) {
    spdlog::error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("routine stopped by an unknown exception");
  }
}

bool RoutineIsDue(const WaitState& w, int frame, double scaledTime, double realTime) {
  // A routine suspended in frame 7 is due in frame 8 at the earliest, even with a wait of 0
  // seconds.
  if (frame <= w.frame) return false;
  constexpr double kSlack = 1e-9;  // clocks are sums of frame steps; forgive rounding
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::Scaled: return scaledTime + kSlack >= w.until;
    case WaitKind::Realtime: return realTime + kSlack >= w.until;
    case WaitKind::Until: return !w.predicate || w.predicate();
  }
  return true;
}

}  // namespace gw
