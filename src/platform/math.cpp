/*
 * Angle, rotation and stepping helpers on top of glm, taking and returning degrees. QuatFromEuler
 * and EulerFromQuat are a pair that share the yaw * pitch * roll order, so a change to one needs
 * the same change in the other.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  // The axis may have any length except zero, which cannot be normalised.
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quaternion QuatFromEuler(const Vector3& d) {
  return AngleAxis(d.y, vec::up) * AngleAxis(d.x, vec::right) * AngleAxis(d.z, vec::forward);
}

float WrapAngle360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  // Snap values that are a hair below a whole turn, so 359.99999 reads as 0.
  if (360.0f - r < 1e-4f || r == 0) r = 0;  // also turns -0 into 0
  return r;
}

float WrapAngle180(float degrees) {
  float r = WrapAngle360(degrees);
  return r > 180.0f ? r - 360.0f : r;
}

Vector3 EulerFromQuat(const Quaternion& qIn) {
  // Inverse of yaw * pitch * roll: pitch comes from the rotated forward vector's height.
  Quaternion q = glm::normalize(qIn);
  Vector3 fwd = q * vec::forward;
  Vector3 upv = q * vec::up;
  // Rounding can push the height slightly past 1, where asin would return NaN. A positive pitch
  // tips forward downwards, hence the minus.
  float pitch = std::asin(std::clamp(-fwd.y, -1.0f, 1.0f));
  float yaw, roll;
  if (std::abs(fwd.y) < 0.9999f) {
    yaw = std::atan2(fwd.x, fwd.z);
    Vector3 rightv = q * vec::right;
    // Both heights carry the same factor, the cosine of the pitch, which cancels in atan2.
    roll = std::atan2(rightv.y, upv.y);
  } else {
    // Looking straight up or down: fold roll into yaw.
    Vector3 rightv = q * vec::right;
    yaw = std::atan2(-rightv.z, rightv.x);
    roll = 0;
  }
  return {WrapAngle360(pitch * kRadToDeg), WrapAngle360(yaw * kRadToDeg), WrapAngle360(roll * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  // The cross product vanishes when forward is parallel to up, so world forward stands in, then
  // plain right.
  if (glm::dot(r, r) < 1e-10f) r = glm::cross(vec::forward, f);
  if (glm::dot(r, r) < 1e-10f) r = vec::right;
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp(t, 0, 1); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  // The zero test prevents a division by zero when maxDelta is negative.
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

}  // namespace gw
