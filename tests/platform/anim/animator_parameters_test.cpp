/*
 * Checks how AnimatorParameters judges a condition and what consuming a list of conditions clears.
 * A condition names a parameter, a mode and a threshold, and Holds compares them with the value
 * stored under that name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/animator_parameters.h"

namespace gw {
namespace {

using Mode = AnimatorCondition::Mode;

TEST(AnimatorParameters, ConditionsReadTheirKindOfParameter) {
  struct Case {
    AnimatorCondition condition;
    // Runs on an empty parameter set. An empty lambda leaves the parameter unset, and an unset
    // bool reads as false: IsFalse holds and IsTrue does not.
    std::function<void(AnimatorParameters&)> set;
    bool holds;
  };
  // Greater is strict, so 0.1 against a threshold of 0.1 fails. A bool stored as "go" does not
  // satisfy a Trigger condition on "go".
  const Case cases[] = {
      {{"Walk", Mode::IsTrue, 0}, [](AnimatorParameters& p) { p.SetBool("Walk", true); }, true},
      {{"Walk", Mode::IsTrue, 0}, [](AnimatorParameters&) {}, false},
      {{"Walk", Mode::IsFalse, 0}, [](AnimatorParameters&) {}, true},
      {{"speed", Mode::Greater, 0.1f}, [](AnimatorParameters& p) { p.SetFloat("speed", 0.2f); }, true},
      {{"speed", Mode::Greater, 0.1f}, [](AnimatorParameters& p) { p.SetFloat("speed", 0.1f); }, false},
      {{"speed", Mode::Less, 0.1f}, [](AnimatorParameters& p) { p.SetFloat("speed", 0.05f); }, true},
      {{"count", Mode::Greater, 2}, [](AnimatorParameters& p) { p.SetInteger("count", 3); }, true},
      {{"count", Mode::Equals, 3}, [](AnimatorParameters& p) { p.SetInteger("count", 3); }, true},
      {{"count", Mode::NotEqual, 3}, [](AnimatorParameters& p) { p.SetInteger("count", 3); }, false},
      {{"go", Mode::Trigger, 0}, [](AnimatorParameters& p) { p.SetTrigger("go"); }, true},
      {{"go", Mode::Trigger, 0}, [](AnimatorParameters& p) { p.SetBool("go", true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition.param + " mode " + std::to_string(static_cast<int>(c.condition.mode)));
    AnimatorParameters p;
    c.set(p);
    EXPECT_EQ(c.holds, p.Holds(c.condition));
  }
}

TEST(AnimatorParameters, ConsumingUsesUpOnlyTriggers) {
  AnimatorParameters p;
  p.SetTrigger("pulse");
  p.SetTrigger("other");
  p.SetBool("open", true);
  // "other" stays set because the list does not name it, and "open" stays true because its
  // condition is not a trigger.
  p.Consume({{"pulse", Mode::Trigger, 0}, {"open", Mode::IsTrue, 0}});
  EXPECT_FALSE(p.IsTriggerSet("pulse"));
  EXPECT_TRUE(p.IsTriggerSet("other"));
  EXPECT_TRUE(p.GetBool("open"));
}

}  // namespace
}  // namespace gw
