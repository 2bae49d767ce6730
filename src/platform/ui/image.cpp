/*
 * Paints the optional rim first and the sprite over it, both turned by the same angle, with a
 * Button's tint multiplied into the colour.
 */
#include "platform/ui/image.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_draw.h"

namespace gw {

void Image::Describe(Reflection<Image>& r) {
  r.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("raycastTarget", &Image::raycastTarget)
      .field("outlineColor", &Image::outlineColor)
      .field("outlineWidth", &Image::outlineWidth);
}
GW_REGISTER_COMPONENT(Image)

void Image::Paint(const UiLayout& layout) {
  Color c = color;
  if (const Button* b = GetComponent<Button>()) c *= b->tint();
  // A turn about z counts counter-clockwise, as seen looking at the screen.
  float z = WrapAngle180(transform()->localEulerAngles().z);
  if (outlineWidth > 0 && outlineColor.a > 0) {
    const float o = outlineWidth * layout.scale;
    const ScreenRect& r = layout.rect;
    Color rim = outlineColor;
    // The rim fades along with the image: a rim alpha of 0.8 under an image alpha of 0.5 draws at
    // 0.4.
    rim.a *= c.a;
    // A width of 2 at scale 1.5 gives o = 3, so the rect grows by 6 pixels in each direction.
    DrawSprite({r.x - o, r.y - o, r.w + 2 * o, r.h + 2 * o}, layout.scale, sprite.get(), rim, -z);
  }
  DrawSprite(layout.rect, layout.scale, sprite.get(), c, -z);
}

}  // namespace gw
