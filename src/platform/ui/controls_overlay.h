#pragma once
// The list of desktop controls (keys and game controller), shown over the game when its key
// (F1) is pressed and hidden when it is pressed again.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class ControlsOverlay : public Behaviour, public UiGraphic {
 public:
  static void Describe(Reflection<ControlsOverlay>& r);

  std::string key = "f1";
  int fontSize = 18;
  Color color{1, 1, 1, 1};
  Color backgroundColor{0, 0, 0, 0.75f};

  bool showing() const { return showing_; }

  void Awake() override;
  void Update() override;
  void Paint(const UiLayout& layout) override;

 private:
  std::vector<std::string> lines_;
  bool showing_ = false;
};

}  // namespace gw
