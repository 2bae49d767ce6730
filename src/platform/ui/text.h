#pragma once
// A label: wrapped to its rect's width (or shrunk to one line), sized in canvas units so it scales
// with the screen.
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class Text : public Behaviour, public UiGraphic {
 public:
  static void Describe(Reflection<Text>& r);

  std::string text;
  int fontSize = 24;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  // Kept on one line: a text too wide for its rect is drawn smaller (down to half its size).
  bool oneLine = false;

  void Paint(const UiLayout& layout) override;
  // The size in pixels the text is drawn at in `layout`.
  float PixelSize(const UiLayout& layout) const;
};

}  // namespace gw
