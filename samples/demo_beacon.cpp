/*
 * Blinks a lamp from an endless routine that Start launches, and registers the beacon's fields and
 * operations by name.
 */
#include "demo_beacon.h"

#include "platform/engine.h"

namespace gw {

void DemoBeacon::Describe(Reflection<DemoBeacon>& r) {
  r.field("lamp", &DemoBeacon::lamp)
      .field("interval", &DemoBeacon::interval)
      .field("blinks", &DemoBeacon::blinks)
      .field("message", &DemoBeacon::message)
      .method("Pause", &DemoBeacon::Pause)
      .method("Resume", &DemoBeacon::Resume)
      .method("SetInterval", &DemoBeacon::SetInterval)
      .method("Say", &DemoBeacon::Say);
}

void DemoBeacon::Start() { StartRoutine(Blink()); }

Routine DemoBeacon::Blink() {
  while (true) {
    // The interval is read anew on each pass, so a change applies from the next wait.
    co_await WaitForSeconds(interval);
    if (lamp) lamp->SetActive(!lamp->activeSelf());
    ++blinks;
  }
}

// The time scale is shared, so this slows more than the beacon.
void DemoBeacon::Pause() { Time::timeScale = 0; }
void DemoBeacon::Resume() { Time::timeScale = 1; }
// Zero, negative and NaN values all fail the comparison and become 0.05.
void DemoBeacon::SetInterval(float seconds) { interval = seconds > 0.05f ? seconds : 0.05f; }
void DemoBeacon::Say(std::string text) { message = std::move(text); }

}  // namespace gw

using gw::DemoBeacon;
GW_REGISTER_COMPONENT(DemoBeacon)
