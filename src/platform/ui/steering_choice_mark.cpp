/*
 * Sets the colour of the Image on its own object every Update, according to whether `choice`
 * matches the shared SteeringSettings flags.
 */
#include "platform/ui/steering_choice_mark.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/vehicle/steering_settings.h"

namespace gw {

void SteeringChoiceMark::Describe(Reflection<SteeringChoiceMark>& r) {
  r.field("choice", &SteeringChoiceMark::choice)
      .field("selectedColor", &SteeringChoiceMark::selectedColor)
      .field("normalColor", &SteeringChoiceMark::normalColor);
}
GW_REGISTER_COMPONENT(SteeringChoiceMark)

bool SteeringChoiceMark::selected() const {
  // The wheel outranks the accelerometer: with both flags set only "wheel" matches, and with
  // neither only "buttons". An unknown `choice` is never selected.
  if (choice == "wheel") return SteeringSettings::steeringWheel;
  if (choice == "tilt") return SteeringSettings::accelerometer && !SteeringSettings::steeringWheel;
  if (choice == "buttons") return !SteeringSettings::steeringWheel && !SteeringSettings::accelerometer;
  return false;
}

void SteeringChoiceMark::Update() {
  if (Image* image = GetComponent<Image>()) image->color = selected() ? selectedColor : normalColor;
}

}  // namespace gw
