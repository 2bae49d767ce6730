/*
 * Scrolls the track texture by the body's speed along its own forward axis, so sideways sliding
 * adds nothing. At 2 m/s and the default scale, a 0.02 s frame adds 0.06.
 */
#include "machines/excavator_chain.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace gw {

void Excavatorchain::Describe(Reflection<Excavatorchain>& r) {
  r.field("chainMaterial", &Excavatorchain::chainMaterial).field("scrollPerMetre", &Excavatorchain::scrollPerMetre);
}
GW_REGISTER_COMPONENT(Excavatorchain)

void Excavatorchain::Update() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!chainMaterial || !body) return;
  float forward = glm::dot(body->velocity(), transform()->forward());
  float& v = chainMaterial->mainTextureOffset.y;
  // fmod keeps the sign and only the fraction, so the offset stays small on long drives.
  v = std::fmod(v + forward * Time::deltaTime * scrollPerMetre, 1.0f);
  chainMaterial->mainTextureOffset.x = 0;
}

}  // namespace gw
