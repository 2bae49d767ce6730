#pragma once
// Textures made in code, by name: grey patterns that the material's colour tints.
//   "checker"  squares, for markers and test surfaces
//   "stripes"  bands along v (barriers, warning marks)
//   "noise"    soft mottling (ground, sand, snow)
//   "clouds"   full-range blotches (the sky's clouds)
//   "tracks"   tread cleats across a crawler track; scrolling v makes the track run
#include <string>

#include "platform/render/pixel_image.h"

namespace gw {

class ProceduralTexture {
 public:
  static bool Has(const std::string& name);
  // Null for an unknown name. Generated on the first call, then shared.
  static const PixelImage* Get(const std::string& name);
};

}  // namespace gw
