/*
 * Works out how many screen pixels one reference pixel covers and finds the canvas that an object
 * is laid out in.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/screen.h"

namespace gw {

void Canvas::Describe(Reflection<Canvas>& r) {
  r.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder);
}
GW_REGISTER_COMPONENT(Canvas)

float Canvas::scaleFactor() const {
  // The logarithms below need sizes above zero; without them the scale is 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
    return 1;
  // On a 2560x720 screen with the 1280x720 reference the logs are 1 and 0; halfway is 0.5, a scale
  // of about 1.41.
  float logW = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp(matchWidthOrHeight, 0, 1)));
}

UiLayout Canvas::RootLayout() const {
  return {{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, scaleFactor()};
}

Canvas* Canvas::RootOf(const GameObject* go) {
  // Keeps climbing after a match, so the topmost canvas replaces inner ones; null if there is
  // none.
  Canvas* root = nullptr;
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace gw
