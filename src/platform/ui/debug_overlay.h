#pragma once
// On-screen debug text: the latest lines written with DebugOverlay::Log, drawn in the overlay's
// rect while its `show` setting is on. The lines are kept whether or not any overlay shows them.
#include <deque>
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class DebugOverlay : public Behaviour, public UiGraphic {
 public:
  static void Describe(Reflection<DebugOverlay>& r);

  bool show = false;
  int maxLines = 12;  // newest at the bottom
  int fontSize = 16;
  Color color{1, 1, 0.6f, 1};

  static void Log(const std::string& line);
  static const std::deque<std::string>& Lines();

  void Paint(const UiLayout& layout) override;
};

}  // namespace gw
