#include "platform/ui/text.h"

#include "platform/ui/ui_draw.h"

namespace gw {

void Text::Describe(Reflection<Text>& r) {
  r.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold);
}
GW_REGISTER_COMPONENT(Text)

void Text::Paint(const UiLayout& layout) {
  DrawText(layout.rect, text, {fontSize * layout.scale, bold, color, alignment});
}

}  // namespace gw
