/*
 * Tracks whether the probe is under terrain and takes the bucket's sand through filling and
 * pouring. Each Update casts a ray upwards to set the shared digging flags, then starts a pour if
 * the shovel is not up and sand is showing. StopParticles ends the pour after `kPourSeconds`. In
 * between, `sandfill` is true, which the dumper's bed trigger polls to count a load.
 */
#include "machines/excavator_diging.h"

#include "common/set_shown.h"
#include "common/tags.h"
#include "machines/excavator_tools_working.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"

namespace gw {

ExcavatorDiging* ExcavatorDiging::insance = nullptr;
Vector3 ExcavatorDiging::hitPoint{0, 0, 0};
bool ExcavatorDiging::isGrounded = false;
bool ExcavatorDiging::isdigg = false;

namespace {

// Logs a missing child and returns null, so users of the result must cope with null.
GameObject* ChildOrNull(Transform& t, int index, const char* what) {
  if (index < t.childCount()) return t.GetChild(index)->gameObject();
  log::Error("ExcavatorDiging: {} has no child {} ({})", t.gameObject()->path(), index, what);
  return nullptr;
}
}  // namespace

void ExcavatorDiging::Describe(Reflection<ExcavatorDiging>& r) {
  r.field("sandfill", &ExcavatorDiging::sandfill)
      .field("particles", &ExcavatorDiging::particles)
      .field("sand", &ExcavatorDiging::sand)
      .field("toolColliders", &ExcavatorDiging::toolColliders)
      .field("fillingSand", &ExcavatorDiging::fillingSand)
      .field("excavatortasks", &ExcavatorDiging::excavatortasks)
      .method("StopParticles", &ExcavatorDiging::StopParticles);
}
GW_REGISTER_COMPONENT(ExcavatorDiging)

void ExcavatorDiging::Start() {
  insance = this;
  sandfill = false;
  Transform& t = *transform();
  // Children are found by position: their order under this object must stay particles, colliders,
  // sand.
  particles = ChildOrNull(t, 0, "pour particles");
  toolColliders = ChildOrNull(t, 1, "tool colliders");
  sand = ChildOrNull(t, 2, "sand in the bucket");
}

// The shared flags end with the probe, so a later scene does not dig where this one did.
void ExcavatorDiging::OnDestroy() {
  if (insance == this) insance = nullptr;
  isdigg = false;
  isGrounded = false;
  hitPoint = Vector3(0, 0, 0);
}

void ExcavatorDiging::Update() {
  Vector3 origin = transform()->position();
  // Only the single hit returned is tested, so a hit on another object counts as not digging.
  if (Physics::Raycast(origin, vec::up, Physics::Infinity, hit) && hit.gameObject()->CompareTag(tags::kTerrain)) {
    hitPoint = hit.point;
    isdigg = isGrounded = true;
    if (ExcavatorToolsWorking::isShovelUp) SetShown(sand, true, "sand in the bucket");
  } else {
    isdigg = isGrounded = false;
  }
  // `pourPending_` holds back further pours until StopParticles runs; without it each frame of the
  // pour would queue another call.
  if (!ExcavatorToolsWorking::isShovelUp && sand && sand->activeSelf() && !pourPending_) {
    SetShown(particles, true, "pour particles");
    sandfill = true;
    pourPending_ = true;
    Invoke([this] { StopParticles(); }, kPourSeconds);
  }
}

void ExcavatorDiging::StopParticles() {
  SetShown(sand, false, "sand in the bucket");
  SetShown(particles, false, "pour particles");
  fillingSand = false;
  sandfill = false;
  pourPending_ = false;
}

void ExcavatorDiging::SetToolCollidersTrigger(bool trigger) {
  if (!toolColliders) return;
  for (Transform* child : toolColliders->transform().children())
    if (auto* box = child->gameObject()->GetComponent<BoxCollider>()) box->isTrigger = trigger;
}

// In the ground the bucket's colliders turn to triggers, so the bucket passes into it.
void ExcavatorDiging::OnTriggerEnter(Collider* other) {
  if (!other->gameObject()->CompareTag(tags::kTerrain)) return;
  SetToolCollidersTrigger(true);
  // The next Update sets these flags again from its ray, so the values here hold only until then.
  isdigg = isGrounded = true;
  SetShown(sand, true, "sand in the bucket");
}

void ExcavatorDiging::OnTriggerExit(Collider* other) {
  // Makes the bucket solid again; the digging flags are left to Update.
  if (other->gameObject()->CompareTag(tags::kTerrain)) SetToolCollidersTrigger(false);
}

void ExcavatorDiging::OnTriggerStay(Collider* other) {
  // `fillingSand` is set when the bucket empties inside the dumper trigger and stays set until
  // StopParticles clears it.
  if (other->gameObject()->CompareTag(tags::kDumperTrigger) && sand && sand->activeSelf() &&
      !ExcavatorToolsWorking::isShovelUp && !fillingSand)
    fillingSand = true;
}

}  // namespace gw
