#pragma once
// A level's own play for the autopilot. Most levels are a drive along the route to the zone,
// which the autopilot does by itself; a job that needs more (working a tool, walking the worker)
// lives in its own file, autopilot_<job>.cpp, and names the levels it plays:
//
//   GW_AUTOPILOT_JOB(CementLoadingJob, 3, 19)
//
// Each frame after the cut scene the job's Step runs first: true means it played the frame (with
// player inputs only), false hands the frame to the route driving.
#include <functional>
#include <initializer_list>
#include <memory>

namespace gw {

class Autopilot;

class AutopilotJob {
 public:
  virtual ~AutopilotJob() = default;
  virtual bool Step(Autopilot& pilot) = 0;

  using Factory = std::function<std::unique_ptr<AutopilotJob>()>;
  static bool Register(std::initializer_list<int> levels, Factory make);
  // The job registered for the level, or null.
  static std::unique_ptr<AutopilotJob> For(int level);
};

}  // namespace gw

#define GW_AUTOPILOT_JOB(Type, ...)                                 \
  [[maybe_unused]] static const bool gw_autopilot_job_##Type =      \
      ::gw::AutopilotJob::Register({__VA_ARGS__}, [] { return std::unique_ptr<::gw::AutopilotJob>(new Type()); })
