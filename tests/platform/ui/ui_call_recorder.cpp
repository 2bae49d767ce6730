/*
 * Registers the recorder's operations under string names, through which scene files and FindMethod
 * can reach them.
 */
#include "platform/ui/ui_call_recorder.h"

namespace gw::test {

void UiCallRecorder::Describe(Reflection<UiCallRecorder>& r) {
  r.method("Hit", &UiCallRecorder::Hit)
      .method("Flag", &UiCallRecorder::Flag)
      .method("Say", &UiCallRecorder::Say)
      .method("Take", &UiCallRecorder::Take);
}
GW_REGISTER_COMPONENT(UiCallRecorder)

}  // namespace gw::test
