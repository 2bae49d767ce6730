#pragma once
// Gives a scene its sky: the material becomes the scene-wide sky when the object wakes, so a
// scene that sets no sky of its own in code (a menu over a site) still has one.
#include <memory>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/render/material.h"

namespace gw {

class SceneSky : public Behaviour {
 public:
  static void Describe(Reflection<SceneSky>& r);

  std::shared_ptr<Material> skybox;

  void Awake() override;
};

}  // namespace gw
