/*
 * Adds the spin to the local Euler angles each frame, wraps them to one turn and writes them back.
 */
#include "level/spinner.h"

#include "platform/time.h"
#include "platform/transform.h"

namespace gw {

void SI_Spinner::Describe(Reflection<SI_Spinner>& r) { r.field("m_spin", &SI_Spinner::m_spin); }
GW_REGISTER_COMPONENT(SI_Spinner)

void SI_Spinner::Start() { m_transform = transform(); }

void SI_Spinner::Update() {
  if (!m_transform) return;
  // If something else has turned the object since the last write, the rotations differ and the
  // angles are read afresh.
  Vector3 angles = m_transform->localRotation == written_ ? angles_ : m_transform->localEulerAngles();
  angles += m_spin * Time::deltaTime;
  angles = {WrapAngle360(angles.x), WrapAngle360(angles.y), WrapAngle360(angles.z)};
  m_transform->SetLocalEulerAngles(angles);
  angles_ = angles;
  written_ = m_transform->localRotation;
}

}  // namespace gw
