#pragma once
// A label: wrapped to its rect's width, sized in canvas units so it scales with the screen.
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

  void Paint(const UiLayout& layout) override;
};

}  // namespace gw
