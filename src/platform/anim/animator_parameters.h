#pragma once
// The named values game code sets on an Animator. A name comes into being when it is first set;
// one never set reads as false / 0.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/anim/animator_graph.h"

namespace gw {

class AnimatorParameters {
 public:
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  // Greater and less compare a float parameter, or an integer one of that name.
  bool Holds(const AnimatorCondition& c) const;
  bool HoldAll(const std::vector<AnimatorCondition>& conditions) const;
  // Uses up the triggers a taken transition tested.
  void Consume(const std::vector<AnimatorCondition>& conditions);
  void Clear();

 private:
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, int> ints_;
  std::unordered_set<std::string> triggers_;
};

}  // namespace gw
