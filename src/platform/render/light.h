#pragma once
// A light. Directional lights shine along their object's forward axis; the first enabled one
// with shadows casts the frame's shadow. Point lights (rear lights, lamps) fade out at `range`.
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/render/enum_codec.h"

namespace gw {

enum class LightType { Directional, Point };
template <>
struct EnumNames<LightType> {
  static constexpr std::pair<LightType, const char*> table[] = {{LightType::Directional, "directional"},
                                                                {LightType::Point, "point"}};
};

class Light : public Behaviour {
 public:
  LightType lightType = LightType::Directional;  // not "type": scene files use that key for the component
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  float range = 10;
  bool shadows = false;

  static void Describe(Reflection<Light>& r);
  void OnEnable() override;
  void OnDisable() override;

  // Enabled lights on active objects, in enabling order.
  static const std::vector<Light*>& All();
};

}  // namespace gw
