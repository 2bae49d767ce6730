#pragma once
// Scene-wide look. The sky material is drawn behind cameras that clear to the sky; its colours
// also light the shadows, so a pale sky gives a pale scene.
//   colours: color (zenith), "_HorizonColor", "_GroundColor", "_SunColor"
//   floats:  "_Rotation" (degrees the sun and clouds have turned about the vertical), "_CloudCover" (0..1)
#include <memory>

#include "platform/math.h"
#include "platform/render/material.h"

namespace gw {

struct RenderSettings {
  static std::shared_ptr<Material> skybox;
  // Used when there is no sky material.
  static Color ambientLight;
};

}  // namespace gw
