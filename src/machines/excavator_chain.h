#pragma once
// The excavator's tracks: their texture runs with the distance the machine covers, backwards
// when it reverses.
#include <memory>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/render/material.h"

namespace gw {

class Excavatorchain : public Behaviour {
 public:
  static void Describe(Reflection<Excavatorchain>& r);
  std::shared_ptr<Material> chainMaterial;
  // Texture repeats per metre travelled: the track's texture scale over its length.
  float scrollPerMetre = 1.5f;

  void Update() override;
};

}  // namespace gw
