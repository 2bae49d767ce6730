#pragma once
// Shares a torque over axles or wheels so that the slower one gets more (a limited-slip split).
#include <vector>

namespace gw {

// One torque per entry; disabled entries get 0.
std::vector<float> TorqueSplit(const std::vector<bool>& enabled, const std::vector<float>& rpms, float availableTorque);

}  // namespace gw
