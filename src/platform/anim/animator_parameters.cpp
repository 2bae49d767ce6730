/*
 * Stores parameters in one container per kind, so the same name can hold a bool, a float, an
 * integer and a trigger independently. HoldAll tests a transition's conditions without changing
 * anything; the Animator calls Consume afterwards, once that transition is taken.
 */
#include "platform/anim/animator_parameters.h"

namespace gw {

namespace {
template <class Map>
auto ValueOr(const Map& m, const std::string& name, typename Map::mapped_type fallback) {
  // find, unlike operator[], adds no entry, so reading a name does not make it count as set.
  auto it = m.find(name);
  return it == m.end() ? fallback : it->second;
}
}  // namespace

bool AnimatorParameters::GetBool(const std::string& name) const { return ValueOr(bools_, name, false); }
float AnimatorParameters::GetFloat(const std::string& name) const { return ValueOr(floats_, name, 0.0f); }
int AnimatorParameters::GetInteger(const std::string& name) const { return ValueOr(ints_, name, 0); }

bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
  using Mode = AnimatorCondition::Mode;
  auto number = [&] {
    // The integer is used only when no float has that name: an integer of 3 passes "greater" 2,
    // and a name in neither map compares as 0.
    return floats_.count(c.param) || !ints_.count(c.param) ? GetFloat(c.param) : static_cast<float>(GetInteger(c.param));
  };
  switch (c.mode) {
    case Mode::IsTrue:
      return GetBool(c.param);
    case Mode::IsFalse:
      return !GetBool(c.param);
    case Mode::Greater:
      return number() > c.threshold;
    case Mode::Less:
      return number() < c.threshold;
    case Mode::Equals:
      return GetInteger(c.param) == static_cast<int>(c.threshold);
    case Mode::NotEqual:
      return GetInteger(c.param) != static_cast<int>(c.threshold);
    case Mode::Trigger:
      return IsTriggerSet(c.param);
  }
  return false;
}

bool AnimatorParameters::HoldAll(const std::vector<AnimatorCondition>& conditions) const {
  for (auto& c : conditions)
    if (!Holds(c)) return false;
  return true;
}

void AnimatorParameters::Consume(const std::vector<AnimatorCondition>& conditions) {
  for (auto& c : conditions)
    if (c.mode == AnimatorCondition::Mode::Trigger) ResetTrigger(c.param);
}

void AnimatorParameters::Clear() {
  bools_.clear();
  floats_.clear();
  ints_.clear();
  triggers_.clear();
}

}  // namespace gw
