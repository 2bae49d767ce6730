#pragma once
// A trigger zone for the vehicle sample: remembers the first machine of the watched tag that
// drives in, and when, and logs the arrival, so a script can ask whether the drive got there.
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class ZoneProbe : public Behaviour {
 public:
  static void Describe(Reflection<ZoneProbe>& r);

  std::string watchTag = "Player";
  bool entered = false;
  std::string visitor;    // the arriving machine's name
  float enteredAt = 0;    // scaled seconds since start
  int entries = 0;        // every arrival of the watched tag, repeats included

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace gw
