/*
 * Keeps a single message with its start and end times in a function-local static. Show overwrites
 * it, Hide resets it, and Paint asks Current each time whether it still applies.
 */
#include "platform/ui/toast.h"

#include <algorithm>

#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_draw.h"

namespace gw {

namespace {
struct Shown {
  std::string text;
  double from = 0;
  double until = 0;
};
Shown& State() {
  static Shown s;
  return s;
}
}  // namespace

void Toast::Show(const std::string& text, float seconds) {
  State() = {text, Time::realtimeSinceStartup, Time::realtimeSinceStartup + seconds};
}

void Toast::Hide() { State() = {}; }

std::string Toast::Current() {
  const Shown& s = State();
  double now = Time::realtimeSinceStartup;
  // The end is exclusive, so a message shown for zero seconds never appears; nor does the reset
  // state, whose times are both 0.
  return now >= s.from && now < s.until ? s.text : std::string();
}

void Toast::Paint() {
  std::string text = Current();
  if (text.empty()) return;
  // Sized against a 720-pixel-high screen, like the canvases' reference.
  float scale = std::max(Screen::height / 720.0f, 0.25f);
  TextStyle style{26 * scale, false, {1, 1, 1, 1}, TextAnchor::MiddleCenter};
  float maxWidth = Screen::width * 0.8f;
  Vector2 size = MeasureText(text, style, maxWidth);
  float padX = 24 * scale, padY = 12 * scale;
  // The text's bottom edge lies at 85% of the screen height, with the padding outside it: 1080
  // pixels give scale 1.5, padX 36 and padY 18.
  ScreenRect box{(Screen::width - size.x) / 2 - padX, Screen::height * 0.85f - size.y - padY, size.x + 2 * padX,
                 size.y + 2 * padY};
  DrawSprite(box, scale, Sprite::Load("rounded").get(), {0.1f, 0.1f, 0.1f, 0.8f});
  // A pixel of slack so the drawn text wraps exactly as it was measured.
  DrawText({box.x + padX - 0.5f, box.y + padY, size.x + 1, size.y}, text, style);
}

}  // namespace gw
