#include "platform/ui/image.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_draw.h"

namespace gw {

void Image::Describe(Reflection<Image>& r) {
  r.field("color", &Image::color).field("sprite", &Image::sprite).field("raycastTarget", &Image::raycastTarget);
}
GW_REGISTER_COMPONENT(Image)

void Image::Paint(const UiLayout& layout) {
  Color c = color;
  if (const Button* b = GetComponent<Button>()) c *= b->tint();
  // A turn about z counts counter-clockwise, as seen looking at the screen.
  float z = WrapAngle180(transform()->localEulerAngles().z);
  DrawSprite(layout.rect, layout.scale, sprite.get(), c, -z);
}

}  // namespace gw
