#pragma once
// The built-in player: drives the level to its end with the inputs a player has (the skip
// button, the drive buttons), reading the scene only to know where the next checkpoint and the
// task zone are. It ends the run when the win panel is up, or gives up after a time limit.
#include <chrono>
#include <memory>
#include <string>

#include "app/autopilot_job.h"

#include "platform/engine.h"

namespace gw {

class Autopilot : public Subsystem {
 public:
  Autopilot(int level, int mode, double timeLimitSeconds);
  void BeginFrame() override;

  bool finished() const { return finished_; }
  bool won() const { return won_; }
  const std::string& reason() const { return reason_; }
  // Ends the attempt as lost, with the reason.
  void Stop(const std::string& reason) { Finish(false, reason); }
  // One JSON line: level, mode, won, simulated and wall seconds (and why, when lost).
  std::string Report() const;

  // For the level jobs: steer the machine toward a point with the drive buttons, and let go of them.
  void Drive(GameObject* machine, const Vector3& target);
  void Release();

 private:
  GameObject* NextTarget(Vector3* where) const;
  void Finish(bool won, const std::string& reason);

  int level_, mode_;
  double limit_;
  bool finished_ = false, won_ = false;
  std::string reason_;
  double simulated_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  // Unsticking: time spent barely moving with the throttle down, and a reverse manoeuvre.
  double stuckFor_ = 0, reverseUntil_ = -1;
  Vector3 lastPosition_{0, 0, 0};
  std::unique_ptr<AutopilotJob> job_;  // the level's own play, if it has one
};

}  // namespace gw
