#pragma once
// The state table of an Animator, as written in files:
//
//   "states": [{"name": "Closed", "clip": "closed"}, {"name": "Open", "clip": "open"}],
//   "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"param": "Open", "is": true}], "blend": 0.15},
//                   {"from": "*", "to": "Wave", "conditions": [{"trigger": "wave"}]},
//                   {"from": "Wave", "to": "Closed"}],
//   "defaultState": "Closed"
//
// "from": "*" is any state. A transition without conditions is taken when its state's clip has
// played through once. Conditions: {"param": p, "is": true|false}, {"param": p, "greater": x},
// {"param": p, "less": x}, {"param": p, "equals": n}, {"param": p, "notEqual": n}, {"trigger": t}.
#include <string>
#include <vector>

#include "platform/reflection.h"

namespace gw {

struct AnimatorCondition {
  enum class Mode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual, Trigger };
  std::string param;
  Mode mode = Mode::IsTrue;
  float threshold = 0;
};

template <>
struct Codec<AnimatorCondition> {
  static void Read(AnimatorCondition& c, const json& j, LoadContext& ctx);
  static json Write(const AnimatorCondition& c);
  static void Copy(const AnimatorCondition& s, AnimatorCondition& d, const CloneMap&) { d = s; }
};

struct AnimatorState {
  std::string name;
  std::string clip;            // "" plays nothing (an empty state)
  std::string speedParameter;  // a float parameter that scales playback (the worker's "speed")

  static void Describe(StructReflection<AnimatorState>& r);
};

struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float blend = 0.15f;  // seconds of cross-fade

  static void Describe(StructReflection<AnimatorTransition>& r);
};

}  // namespace gw
