#pragma once
// Submits UI quads to the overlay: sprites (nine-sliced when they have a border) and texts.
#include <string>

#include "platform/math.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_rect.h"

namespace gw {

class Sprite;

// `scale` is the layout scale there, which sizes a sliced sprite's borders; a null sprite is a
// plain quad. A turned sprite (degrees clockwise on screen, about the rect's centre) is drawn
// whole, without slicing.
void DrawSprite(const ScreenRect& r, float scale, Sprite* sprite, const Color& color, float turnDegrees = 0);

struct TextStyle {
  float pixelSize = 24;
  bool bold = false;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

// Wraps at word boundaries to the rect's width and breaks at '\n'; may overflow the rect's height.
void DrawText(const ScreenRect& r, const std::string& utf8, const TextStyle& style);
// The wrapped block's width and height.
Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth);

}  // namespace gw
