/*
 * Drives a scripted bucket and publishes its dig state through ExcavatorDiging's static fields.
 * Dig and Lift jump the bucket and switch `digging`; Update then does the travel and the ray
 * tests.
 */
#include "trench_bucket.h"

#include "machines/excavator_diging.h"
#include "platform/game_object.h"
#include "platform/physics/physics.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace gw {

void TrenchBucket::Describe(Reflection<TrenchBucket>& r) {
  r.field("from", &TrenchBucket::from)
      .field("to", &TrenchBucket::to)
      .field("speed", &TrenchBucket::speed)
      .field("digging", &TrenchBucket::digging)
      .field("surfaceHere", &TrenchBucket::surfaceHere)
      .method("Dig", &TrenchBucket::Dig)
      .method("Lift", &TrenchBucket::Lift);
}
GW_REGISTER_COMPONENT(TrenchBucket)

void TrenchBucket::Dig() {
  transform()->SetPosition(from);
  digging = true;
}

void TrenchBucket::Lift() {
  digging = false;
  transform()->SetPosition(transform()->position() + Vector3(0, 3, 0));
}

void TrenchBucket::Update() {
  Transform& t = *transform();
  if (digging) t.SetPosition(MoveTowards(t.position(), to, speed * Time::deltaTime));
  RaycastHit hit;
  const bool under = digging && Physics::Raycast(t.position(), vec::up, 50, hit) && hit.gameObject()->CompareTag("terrain");
  // Written on every Update, so both flags drop on the first one after Lift; hitPoint keeps its
  // last value.
  ExcavatorDiging::isdigg = ExcavatorDiging::isGrounded = under;
  if (under) ExcavatorDiging::hitPoint = hit.point;
  // Covers 40 above to 40 below the bucket; a miss leaves the last height.
  if (Physics::Raycast(t.position() + Vector3(0, 40, 0), vec::down, 80, hit)) surfaceHere = hit.point.y;
}

}  // namespace gw
