#include "platform/ui/text.h"

#include <algorithm>
#include <limits>

#include "platform/ui/ui_draw.h"

namespace gw {

void Text::Describe(Reflection<Text>& r) {
  r.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .field("oneLine", &Text::oneLine);
}
GW_REGISTER_COMPONENT(Text)

float Text::PixelSize(const UiLayout& layout) const {
  const float size = fontSize * layout.scale;
  if (!oneLine || text.empty()) return size;
  const float width = MeasureText(text, {size, bold, color, alignment}, std::numeric_limits<float>::max()).x;
  if (width <= layout.rect.w) return size;
  // Glyph widths do not scale quite linearly: a little under the exact share keeps it on one line.
  return std::max(size * 0.97f * layout.rect.w / width, size * 0.5f);
}

void Text::Paint(const UiLayout& layout) {
  DrawText(layout.rect, text, {PixelSize(layout), bold, color, alignment});
}

}  // namespace gw
