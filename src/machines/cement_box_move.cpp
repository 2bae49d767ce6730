/*
 * Remembers where the object stood at start and steps it back there each frame, undoing any
 * displacement over time.
 */
#include "machines/cement_box_move.h"

#include "platform/game_object.h"
#include "platform/time.h"

namespace gw {

CementBoxMove* CementBoxMove::instance = nullptr;

void CementBoxMove::Describe(Reflection<CementBoxMove>& r) {
  r.field("firstpoint", &CementBoxMove::firstpoint).field("speed", &CementBoxMove::speed);
}

void CementBoxMove::Start() {
  instance = this;
  firstpoint = transform()->position();
}

void CementBoxMove::Update() {
  // MoveTowards stops at the target without overshooting: 2 units away at speed 1, the object is
  // back after two seconds.
  transform()->SetPosition(MoveTowards(transform()->position(), firstpoint, speed * Time::deltaTime));
}

void CementBoxMove::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace gw

using gw::CementBoxMove;
GW_REGISTER_COMPONENT(CementBoxMove)
