/*
 * Maps levels to job factories; the function-local table is built on first use, so static
 * registrations work in any file order, and unregistered levels yield null.
 */
#include "app/autopilot_job.h"

#include <map>

namespace gw {

namespace {
std::map<int, AutopilotJob::Factory>& Jobs() {
  static std::map<int, AutopilotJob::Factory> jobs;
  return jobs;
}
}  // namespace

bool AutopilotJob::Register(std::initializer_list<int> levels, Factory make) {
  for (int level : levels) Jobs()[level] = make;
  return true;
}

std::unique_ptr<AutopilotJob> AutopilotJob::For(int level) {
  auto it = Jobs().find(level);
  return it == Jobs().end() ? nullptr : it->second();
}

}  // namespace gw
