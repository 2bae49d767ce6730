#pragma once
// Vector maths for the whole game. Coordinates are y up, z forward, x right; Euler angles are in
// degrees and applied roll (z), then pitch (x), then yaw (y).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace gw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Color = glm::vec4;

namespace vec {
inline const Vector3 zero{0, 0, 0};
inline const Vector3 one{1, 1, 1};
inline const Vector3 up{0, 1, 0};
inline const Vector3 down{0, -1, 0};
inline const Vector3 forward{0, 0, 1};
inline const Vector3 back{0, 0, -1};
inline const Vector3 right{1, 0, 0};
inline const Vector3 left{-1, 0, 0};
}  // namespace vec

inline const Quaternion kIdentity{1, 0, 0, 0};

Quaternion QuatFromEuler(const Vector3& degrees);
// Each angle in [0, 360).
Vector3 EulerFromQuat(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec::up);
float WrapAngle360(float degrees);
// Signed angle in (-180, 180].
float WrapAngle180(float degrees);
float MoveTowards(float current, float target, float maxDelta);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

}  // namespace gw
