#pragma once
// A tinted sprite filling its rect, turned by its object's local z rotation (a steering wheel).
// A Button on the same object tints it further (pressed, disabled).
#include <memory>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class Image : public Behaviour, public UiGraphic {
 public:
  static void Describe(Reflection<Image>& r);

  Color color{1, 1, 1, 1};
  std::shared_ptr<Sprite> sprite;  // none: a plain rectangle
  bool raycastTarget = true;       // stops pointers from reaching what lies below
  // A rim of this colour drawn behind the sprite, `outlineWidth` layout units wide, so a light
  // icon reads over snow as well as over grass.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;

  void Paint(const UiLayout& layout) override;
  bool BlocksPointer() const override { return raycastTarget; }
};

}  // namespace gw
