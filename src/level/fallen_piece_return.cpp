/*
 * Remembers where a piece started and checks its height at each physics step, putting it back at
 * rest once it has dropped too far.
 */
#include "level/fallen_piece_return.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"

namespace gw {

void FallenPieceReturn::Describe(Reflection<FallenPieceReturn>& r) { r.field("belowStart", &FallenPieceReturn::belowStart); }
GW_REGISTER_COMPONENT(FallenPieceReturn)

// The level's group comes on with its pieces where the level file put them.
void FallenPieceReturn::Start() {
  startPosition_ = transform()->position();
  startRotation_ = transform()->rotation();
}

void FallenPieceReturn::FixedUpdate() {
  // Only height counts. A piece that started at 2 with belowStart 5 is returned below -3; at
  // exactly -3 it is still left alone.
  if (transform()->position().y >= startPosition_.y - belowStart) return;
  log::Info("{} fell through the ground; put back where it started", gameObject()->path());
  transform()->SetPosition(startPosition_);
  transform()->SetRotation(startRotation_);
  if (auto* body = GetComponent<Rigidbody>()) {
    // Without this the piece would keep the speed of its fall and could be driven through the
    // ground again.
    body->SetVelocity(vec::zero);
    body->SetAngularVelocity(vec::zero);
  }
}

}  // namespace gw
