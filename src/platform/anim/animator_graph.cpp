/*
 * Converts transition conditions between JSON and AnimatorCondition, and lists the fields of
 * states and transitions for reflection. Read checks the shape strictly and reduces it to a mode,
 * a name and one float threshold, which AnimatorParameters::Holds later evaluates; Write gives
 * back the same form.
 */
#include "platform/anim/animator_graph.h"

namespace gw {

namespace {
using Mode = AnimatorCondition::Mode;
const char* kForms = "{\"param\": p, \"is\"|\"greater\"|\"less\"|\"equals\"|\"notEqual\": value} or {\"trigger\": t}";
}  // namespace

void Codec<AnimatorCondition>::Read(AnimatorCondition& c, const json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail(std::string("a condition is ") + kForms + ", got " + j.dump());
  if (j.contains("trigger")) {
    if (j.size() != 1 || !j["trigger"].is_string()) ctx.Fail(std::string("a condition is ") + kForms + ", got " + j.dump());
    c.param = j["trigger"].get<std::string>();
    c.mode = Mode::Trigger;
    return;
  }
  // Exactly two fields, one of them param, leave a single test for the loop below, whichever order
  // they come in.
  if (j.size() != 2 || !j.contains("param") || !j["param"].is_string())
    ctx.Fail(std::string("a condition is ") + kForms + ", got " + j.dump());
  c.param = j["param"].get<std::string>();
  for (auto& [key, value] : j.items()) {
    if (key == "param") continue;
    if (key == "is") {
      if (!value.is_boolean()) ctx.Fail("\"is\" takes true or false, got " + value.dump());
      // The truth value goes into the mode, so threshold plays no part here.
      c.mode = value.get<bool>() ? Mode::IsTrue : Mode::IsFalse;
      return;
    }
    CheckNumber(value, ctx);
    c.threshold = value.get<float>();
    if (key == "greater") c.mode = Mode::Greater;
    else if (key == "less") c.mode = Mode::Less;
    else if (key == "equals" || key == "notEqual") {
      // Holds compares these two as integers, so 2.5 is refused here rather than cut to 2.
      if (!value.is_number_integer()) ctx.Fail("\"" + key + "\" takes a whole number, got " + value.dump());
      c.mode = key == "equals" ? Mode::Equals : Mode::NotEqual;
    } else {
      ctx.Fail("unknown condition '" + key + "'; a condition is " + kForms);
    }
  }
}

json Codec<AnimatorCondition>::Write(const AnimatorCondition& c) {
  switch (c.mode) {
    case Mode::Trigger:
      return {{"trigger", c.param}};
    case Mode::IsTrue:
    case Mode::IsFalse:
      return {{"param", c.param}, {"is", c.mode == Mode::IsTrue}};
    case Mode::Greater:
      return {{"param", c.param}, {"greater", c.threshold}};
    case Mode::Less:
      return {{"param", c.param}, {"less", c.threshold}};
    case Mode::Equals:
      // The cast back from float writes 3 and not 3.0, because Read accepts only an integer for
      // this key.
      return {{"param", c.param}, {"equals", static_cast<int>(c.threshold)}};
    case Mode::NotEqual:
      return {{"param", c.param}, {"notEqual", static_cast<int>(c.threshold)}};
  }
  // Reached only for a mode outside the enum, as every listed one returns above.
  return nullptr;
}

void AnimatorState::Describe(StructReflection<AnimatorState>& r) {
  r.field("name", &AnimatorState::name).field("clip", &AnimatorState::clip).field("speedParameter", &AnimatorState::speedParameter);
}

void AnimatorTransition::Describe(StructReflection<AnimatorTransition>& r) {
  r.field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("conditions", &AnimatorTransition::conditions)
      .field("blend", &AnimatorTransition::blend);
}

}  // namespace gw
