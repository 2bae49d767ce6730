#pragma once
// The UI's sprites, drawn in code: white masks that images tint with their colour.
#include <string>
#include <vector>

#include "platform/math.h"

namespace gw {

struct SpriteShape {
  const char* name;
  int size;      // texels per side
  float border;  // texels at each edge kept unstretched (0: the sprite stretches whole)
  // Coverage 0..1 at a point of the square [-1, 1]² (y down); `texel` is one texel in those units.
  float (*coverage)(Vector2 p, float texel);
};

const SpriteShape* FindSpriteShape(const std::string& name);
std::vector<std::string> SpriteShapeNames();

}  // namespace gw
