#include "platform/ui/controls_overlay.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/input/desktop_input.h"
#include "platform/ui/ui_draw.h"

namespace gw {

void ControlsOverlay::Describe(Reflection<ControlsOverlay>& r) {
  r.field("key", &ControlsOverlay::key)
      .field("fontSize", &ControlsOverlay::fontSize)
      .field("color", &ControlsOverlay::color)
      .field("backgroundColor", &ControlsOverlay::backgroundColor);
}
GW_REGISTER_COMPONENT(ControlsOverlay)

void ControlsOverlay::Awake() {
  // The mapping in force when the desktop input runs, else what it would load.
  const DesktopInput* desktop = Engine::Get().GetSubsystem<DesktopInput>();
  lines_ = desktop ? desktop->controls().Describe() : ControlsMap::LoadInstalled().Describe();
  lines_.insert(lines_.begin(), "Controls (" + key + " closes)");
}

void ControlsOverlay::Update() {
  if (Input::GetKeyDown(key)) showing_ = !showing_;
}

void ControlsOverlay::Paint(const UiLayout& layout) {
  if (!showing_) return;
  std::string text;
  for (const std::string& line : lines_) text += (text.empty() ? "" : "\n") + line;
  const ScreenRect& r = layout.rect;
  TextStyle style{fontSize * layout.scale, false, color, TextAnchor::UpperLeft};
  float pad = 12 * layout.scale;
  Vector2 size = MeasureText(text, style, r.w - 2 * pad);
  ScreenRect box{r.x + (r.w - size.x) / 2 - pad, r.y + (r.h - size.y) / 2 - pad, size.x + 2 * pad, size.y + 2 * pad};
  DrawSprite(box, layout.scale, nullptr, backgroundColor);
  DrawText({box.x + pad, box.y + pad, size.x + 1, size.y}, text, style);
}

}  // namespace gw
