/*
 * Keeps the latest log lines in one buffer shared by the whole program and paints its tail as a
 * single text block on a dark backing. Log only touches that buffer, so any number of overlays, or
 * none, can exist while lines come in.
 */
#include "platform/ui/debug_overlay.h"

#include <algorithm>

#include "platform/ui/ui_draw.h"

namespace gw {

namespace {
constexpr size_t kKept = 100;
std::deque<std::string>& Buffer() {
  static std::deque<std::string> lines;
  return lines;
}
}  // namespace

void DebugOverlay::Describe(Reflection<DebugOverlay>& r) {
  r.field("show", &DebugOverlay::show)
      .field("maxLines", &DebugOverlay::maxLines)
      .field("fontSize", &DebugOverlay::fontSize)
      .field("color", &DebugOverlay::color);
}
GW_REGISTER_COMPONENT(DebugOverlay)

void DebugOverlay::Log(const std::string& line) {
  Buffer().push_back(line);
  // The 101st line pushes out the oldest, so a maxLines above 100 still shows at most 100.
  if (Buffer().size() > kKept) Buffer().pop_front();
}

const std::deque<std::string>& DebugOverlay::Lines() { return Buffer(); }

void DebugOverlay::Paint(const UiLayout& layout) {
  if (!show || Buffer().empty() || maxLines <= 0) return;
  size_t count = std::min(Buffer().size(), static_cast<size_t>(maxLines));
  std::string text;
  // With 30 lines kept and maxLines 12, i runs from 18 to 29. The last line gets no newline, which
  // would add an empty row to the measured box.
  for (size_t i = Buffer().size() - count; i < Buffer().size(); ++i) text += Buffer()[i] + (i + 1 < Buffer().size() ? "\n" : "");
  TextStyle style{fontSize * layout.scale, false, color, TextAnchor::UpperLeft};
  const ScreenRect& r = layout.rect;
  float pad = 4 * layout.scale;
  Vector2 size = MeasureText(text, style, r.w - 2 * pad);
  DrawSprite({r.x, r.y, size.x + 2 * pad, size.y + 2 * pad}, layout.scale, nullptr, {0, 0, 0, 0.45f});
  DrawText({r.x + pad, r.y + pad, r.w - 2 * pad, r.h - 2 * pad}, text, style);
}

}  // namespace gw
