/*
 * Registers the component and exposes its two flags to reflection; UiFocus reads them.
 */
#include "platform/ui/ui_navigation.h"

namespace gw {

void UiNavigation::Describe(Reflection<UiNavigation>& r) {
  r.field("cancel", &UiNavigation::cancel).field("startHere", &UiNavigation::startHere);
}

}  // namespace gw

using gw::UiNavigation;
GW_REGISTER_COMPONENT(UiNavigation)
