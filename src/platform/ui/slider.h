#pragma once
// A value between minValue and maxValue, dragged with the mouse or a finger, or set by code.
// Also serves as a progress or fuel bar (handle off, not interactable). A slider may follow a
// virtual axis (virtualAxis): while a key or stick holds the axis off centre the value moves at
// axisSpeed units per second of scaled time, rising for a positive axis.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

class Slider : public Behaviour, public UiGraphic, public PointerTarget {
 public:
  static void Describe(Reflection<Slider>& r);

  float minValue = 0;
  float maxValue = 1;
  float value = 0;  // writing it directly changes it without calling onValueChanged
  bool wholeNumbers = false;
  bool interactable = true;
  bool vertical = false;  // fills bottom to top instead of left to right
  bool handle = true;     // a knob at the end of the fill
  Color backgroundColor{0.1f, 0.1f, 0.1f, 0.7f};
  Color fillColor{0.35f, 0.8f, 0.3f, 1};
  Color handleColor{1, 1, 1, 1};
  // Called with the new value whenever SetValue or a drag changes it.
  std::vector<Binding> onValueChanged;
  std::string virtualAxis;
  float axisSpeed = 1;

  // Clamps to the range (and rounds for whole numbers) before storing.
  void SetValue(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;

  void Update() override;
  void Paint(const UiLayout& layout) override;
  bool Interactable() const override { return interactable; }
  void PointerDown(const PointerEvent& e) override { Follow(e); }
  void PointerDrag(const PointerEvent& e) override { Follow(e); }
  void PointerUp(const PointerEvent&, bool) override {}

 private:
  void Follow(const PointerEvent& e);
};

}  // namespace gw
