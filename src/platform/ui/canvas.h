#pragma once
// A screen-space overlay holding UI elements. Its layout units are reference pixels: the canvas
// scales with the screen, matching width, height or a blend of both (0 = width, 1 = height,
// blended in log space so a screen twice as wide and half as tall at 0.5 keeps scale 1).
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/ui_rect.h"

namespace gw {

class Canvas : public Behaviour {
 public:
  static void Describe(Reflection<Canvas>& r);

  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;  // higher draws above lower; equal orders draw in creation order

  // Screen pixels per reference pixel at the current screen size.
  float scaleFactor() const;
  // The whole screen at the canvas scale.
  UiLayout RootLayout() const;
  // The outermost canvas at or above an object (inner canvases are plain containers).
  static Canvas* RootOf(const GameObject* go);
};

}  // namespace gw
