#pragma once
// The forklift's mast: the fork rides up and down its mast while the HUD's fork buttons are held
// (the chain scrolls and its rollers turn with it), and the mast tilts on the tilt controls.
// The mast's parts are found by name at start: "Fork", "Fork_Mechanism" (the part of it whose
// material is named "...Chain..." is the lift chain) and "Chain_Rollers".
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/render/material.h"

namespace gw {

class Forklift : public Behaviour {
 public:
  static void Describe(Reflection<Forklift>& r);

  static constexpr float forkMaxUp = 2;
  // The mast's tilt range about its local x axis, in degrees.
  static constexpr float kTiltMin = 270;
  static constexpr float kTiltMax = 275;

  Ref<Transform> fork, chainRollers, forkMechanism;
  std::shared_ptr<Material> chainMat;
  float forkMaxDown = 0;
  // The designer's fork keys; the HUD's fork buttons (and their virtual buttons) drive the fork.
  std::string raiseForkKeyCode, lowerForkKeyCode;
  // Virtual buttons that tilt the mast in and out (keys and pad buttons in the controls file).
  std::string bendMechanismIn = "ForkTiltIn";
  std::string bendMechanismOut = "ForkTiltOut";
  Ref<GameObject> fork2;
  bool Fokr_up = false;
  bool Fokr_down = false;
  // The mast's angle about its local x axis, kept here and written out: the mast stands next to
  // the pitch singularity, where an angle read back from the rotation is not to be trusted.
  float mechanismAngle = kTiltMin;

  void Start() override;
  void FixedUpdate() override;

  void FokrUP(bool pressed);
  void FokrDown(bool pressed);

 private:
  void MoveFork(float dz, float chainDx, float rollerDegrees);
  void FollowFork();
  void Tilt(float degrees);

  Quaternion mechanismRest_ = kIdentity;
  float mechanismRestAngle_ = kTiltMin;
  bool missingReported_ = false;
};

}  // namespace gw
