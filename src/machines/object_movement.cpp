/*
 * Moves its object in a straight line toward the target's current position and switches the walk
 * flag off within kArrived of it. When the level setup has an active pushing man, arrival also
 * attaches the wheel to its carry point.
 */
#include "machines/object_movement.h"

#include "level/level_setup.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace gw {

void ObjectMovement::Describe(Reflection<ObjectMovement>& r) {
  r.field("speed", &ObjectMovement::speed).field("animWalk", &ObjectMovement::animWalk).field("targetPos", &ObjectMovement::targetPos);
}

void ObjectMovement::Start() {
  animWalk = GetComponent<Animator>();
  // The figure sets off walking; arriving stops the walk.
  if (animWalk) animWalk->SetBool("walk", true);
}

void ObjectMovement::Update() {
  if (!targetPos) return;
  Transform& self = *transform();
  const Vector3 target = targetPos->transform().position();
  // MoveTowards stops on the target instead of stepping past it, so even the tiny kArrived is
  // reached.
  self.SetPosition(MoveTowards(self.position(), target, speed * Time::deltaTime));
  if (glm::distance(self.position(), target) >= kArrived) return;
  if (animWalk) animWalk->SetBool("walk", false);
  LevelMangere* setup = LevelMangere::instance;
  if (!setup || !setup->pushingManActive || !setup->wheelObj || !setup->wheelObjPosRot) return;
  Transform& wheel = setup->wheelObj->transform();
  Transform& carry = setup->wheelObjPosRot->transform();
  // Repeated each frame while the figure is at the target. The world pose is written after the
  // parent is set, so the wheel lands on the carry point whatever its pose was before.
  wheel.SetParent(&carry);
  wheel.SetPosition(carry.position());
  wheel.SetRotation(carry.rotation());
}

}  // namespace gw

using gw::ObjectMovement;
GW_REGISTER_COMPONENT(ObjectMovement)
