/*
 * Divides a torque among the enabled entries in two passes. The first counts them and totals their
 * speeds, and settles for even shares if just one is enabled or one is standing. Otherwise the
 * second weights each entry by 1 minus its part of the total speed and scales the weights to the
 * full torque.
 */
#include "machines/torque_split.h"

#include <cmath>

namespace gw {

namespace {
// Below this an entry counts as standing: the weights would make no sense, so share evenly.
constexpr float kStandingRpm = 1;
}  // namespace

std::vector<float> TorqueSplit(const std::vector<bool>& enabled, const std::vector<float>& rpms, float availableTorque) {
  std::vector<float> out(enabled.size(), 0.0f);
  int n = 0;
  float total = 0;
  bool standing = false;
  for (size_t i = 0; i < enabled.size(); ++i) {
    if (!enabled[i]) continue;
    // Direction does not matter, and an entry without a speed counts as 0 and so as standing.
    float rpm = i < rpms.size() ? std::abs(rpms[i]) : 0;
    ++n;
    total += rpm;
    standing = standing || rpm < kStandingRpm;
  }
  if (n == 0) return out;
  if (n == 1 || standing) {
    for (size_t i = 0; i < enabled.size(); ++i)
      if (enabled[i]) out[i] = availableTorque / static_cast<float>(n);
    return out;
  }
  std::vector<float> weights(enabled.size(), 0.0f);
  float weightSum = 0;
  for (size_t i = 0; i < enabled.size(); ++i) {
    if (!enabled[i]) continue;
    // Speeds of 100 and 300 give weights 0.75 and 0.25, so a torque of 400 splits into 300 and
    // 100. The index is within rpms here, as a missing speed has already led to the even split.
    weights[i] = 1 - std::abs(rpms[i]) / total;
    weightSum += weights[i];
  }
  for (size_t i = 0; i < enabled.size(); ++i)
    if (enabled[i]) out[i] = weightSum > 0 ? availableTorque * weights[i] / weightSum : availableTorque / static_cast<float>(n);
  return out;
}

}  // namespace gw
