#pragma once
// A shared surface description. Scene files name materials; their values come from
// data/materials.json:
//   "ground_plain": {"color": "#6f9a4a", "texture": "noise", "mainTextureScale": [40, 40]}
//   "sky_snow": {"color": "#b9c6d3", "colors": {"_HorizonColor": "#eef2f6"}, "floats": {"_Rotation": 0}}
// Everyone holding a material sees a change made to it (a track's scrolling offset, the sky's turn).
#include <map>
#include <memory>
#include <string>

#include "platform/math.h"

namespace gw {

class Material {
 public:
  std::string name;
  Color color{1, 1, 1, 1};  // alpha below 1 draws see-through
  std::string texture;       // a procedural texture name, or "" for plain colour
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
  bool unlit = false;        // full colour whatever the light (markers, zones)
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;

  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0) const;
  void SetColor(const std::string& property, const Color& value) { colors[property] = value; }
  Color GetColor(const std::string& property, const Color& fallback) const;
  bool transparent() const { return color.a < 0.999f; }

  // The material of that name from data/materials.json, loaded once and shared; null if the
  // file has no such entry. Throws LoadError when the entry is malformed.
  static std::shared_ptr<Material> Load(const std::string& name);
};

}  // namespace gw
