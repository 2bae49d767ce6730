/*
 * Drives the fork and the mast tilt in physics steps. Start walks the object tree once to find the
 * parts by name and records the mast's rest pose. FokrUP and FokrDown only store the button state;
 * FixedUpdate reads it, together with the tilt buttons, and calls MoveFork or Tilt. Both end in
 * FollowFork, which puts fork2 back on the fork's world position.
 */
#include "machines/forklift.h"

#include <functional>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time.h"

namespace gw {

void Forklift::Describe(Reflection<Forklift>& r) {
  r.field("fork", &Forklift::fork)
      .field("chainRollers", &Forklift::chainRollers)
      .field("forkMechanism", &Forklift::forkMechanism)
      .field("forkMaxDown", &Forklift::forkMaxDown)
      .field("raiseForkKeyCode", &Forklift::raiseForkKeyCode)
      .field("lowerForkKeyCode", &Forklift::lowerForkKeyCode)
      .field("bendMechanismIn", &Forklift::bendMechanismIn)
      .field("bendMechanismOut", &Forklift::bendMechanismOut)
      .field("fork2", &Forklift::fork2)
      .field("Fokr_up", &Forklift::Fokr_up)
      .field("Fokr_down", &Forklift::Fokr_down)
      .field("mechanismAngle", &Forklift::mechanismAngle)
      .method("FokrUP", &Forklift::FokrUP)
      .method("FokrDown", &Forklift::FokrDown);
}

void Forklift::Start() {
  Fokr_up = false;
  Fokr_down = false;
  // A renderer holds one material here, so the lift chain is any part of the mast whose
  // material is named "...Chain..." (the last one found wins).
  std::function<void(Transform&, bool)> walk = [&](Transform& t, bool inMast) {
    GameObject& part = *t.gameObject();
    if (part.name == "Fork") {
      fork = &t;
      // The fork's starting z becomes its lower limit and replaces a value set through the
      // reflected field.
      forkMaxDown = t.localPosition.z;
    } else if (part.name == "Fork_Mechanism") {
      forkMechanism = &t;
      // Passed down by value, so the flag covers the mechanism and what hangs below it, but not
      // its siblings.
      inMast = true;
    } else if (part.name == "Chain_Rollers") {
      chainRollers = &t;
    }
    if (inMast)
      if (auto* holder = part.GetComponent<MeshRenderer>();
          holder && holder->material && holder->material->name.find("Chain") != std::string::npos)
        chainMat = holder->material;
    for (Transform* child : t.children()) walk(*child, inMast);
  };
  walk(*transform(), false);
  if (forkMechanism) {
    mechanismRest_ = forkMechanism->localRotation;
    // Wrapped so that a rest angle of -90 reads as 270, on the same scale as kTiltMin and
    // kTiltMax.
    mechanismRestAngle_ = WrapAngle360(EulerFromQuat(mechanismRest_).x);
    mechanismAngle = mechanismRestAngle_;
  }
  // Lines fork2 up before the first move.
  FollowFork();
}

void Forklift::FokrUP(bool pressed) { Fokr_up = pressed; }
void Forklift::FokrDown(bool pressed) { Fokr_down = pressed; }

void Forklift::FixedUpdate() {
  if (!fork || !forkMechanism) {
    if (!missingReported_) log::Error("Forklift {}: no \"Fork\" or \"Fork_Mechanism\" part: the mast stays still", gameObject()->path());
    missingReported_ = true;
    return;
  }
  const float dt = Time::deltaTime;
  // Both limits are tested before the move, so the fork may pass one by a step.
  if (Fokr_up && fork->localPosition.z <= forkMaxUp) MoveFork(dt, -dt, 6);
  // The fork travels one unit per second. With both buttons held between the limits the two moves
  // cancel out.
  if (Fokr_down && fork->localPosition.z >= forkMaxDown) MoveFork(-dt, dt, -6);
  // At two degrees per second the range from 270 to 275 takes 2.5 seconds. Here too the test comes
  // before the step, so an end can be passed by part of a step.
  if (Input::GetButton(bendMechanismIn) && mechanismAngle < kTiltMax) Tilt(2 * dt);
  if (Input::GetButton(bendMechanismOut) && mechanismAngle > kTiltMin) Tilt(-2 * dt);
}

void Forklift::MoveFork(float dz, float chainDx, float rollerDegrees) {
  fork->localPosition.z += dz;
  if (chainMat) chainMat->mainTextureOffset.x += chainDx;
  // A fixed turn per physics step, as the rollers were tuned.
  if (chainRollers) chainRollers->Rotate(vec::right, rollerDegrees);
  FollowFork();
}

void Forklift::FollowFork() {
  // Only the position is copied; fork2 keeps its own rotation, also while the mast tilts.
  if (fork && fork2) fork2->transform().SetPosition(fork->position());
}

void Forklift::Tilt(float degrees) {
  mechanismAngle += degrees;
  // Built from the rest rotation each time, so rounding does not pile up over many small steps.
  // With a rest angle of 270 and mechanismAngle at 272, the mast is its rest pose turned by 2
  // degrees.
  forkMechanism->localRotation = mechanismRest_ * AngleAxis(mechanismAngle - mechanismRestAngle_, vec::right);
  FollowFork();
}

}  // namespace gw

using gw::Forklift;
GW_REGISTER_COMPONENT(Forklift)
