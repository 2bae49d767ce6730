#pragma once
// A component whose bindable operations write down how they were called, for UI binding tests.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw::test {

class UiCallRecorder : public Behaviour {
 public:
  static void Describe(Reflection<UiCallRecorder>& r);
  void Hit() { calls.push_back("Hit"); }
  void Flag(bool on) { calls.push_back(on ? "Flag true" : "Flag false"); }
  void Say(std::string word) { calls.push_back("Say " + word); }
  void Take(float v) { values.push_back(v); }

  std::vector<std::string> calls;
  std::vector<float> values;
};

}  // namespace gw::test
