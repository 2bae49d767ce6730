#pragma once
// The help screen of the desktop controls: what each action is, in words, with its keys and game
// controller buttons. Its key (F1) shows it and pauses the game (time scale 0); the key again
// closes it and gives back the time scale it found.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

struct ControlsMap;

class ControlsOverlay : public Behaviour, public UiGraphic {
 public:
  static void Describe(Reflection<ControlsOverlay>& r);

  std::string key = "f1";
  int fontSize = 18;
  Color color{1, 1, 1, 1};
  Color headingColor{1, 0.8f, 0.2f, 1};
  Color backgroundColor{0.07f, 0.09f, 0.12f, 0.97f};

  struct Row {
    std::string action, keys, controller;
  };
  // One row per action the controls map drives, in play order.
  static std::vector<Row> Rows(const ControlsMap& map);

  bool showing() const { return showing_; }

  void Update() override;
  void OnDisable() override;
  void Paint(const UiLayout& layout) override;

 private:
  void Show(bool on);
  void ReadRows();

  std::vector<Row> rows_;
  bool showing_ = false;
  float scaleBefore_ = 1;
};

}  // namespace gw
