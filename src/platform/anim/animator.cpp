/*
 * Runs a state machine over clips. The first Update calls Prepare, which turns names into indices
 * and track bindings; Update then picks a state, advances elapsed_, writes the pose and calls the
 * events passed. durations_ and bindings_ run parallel to clips, and compiled transitions point
 * into transitions, so those lists must not change after Prepare. A current_ of -1 means no state
 * has been entered, and a clip index of -1 means a state without a clip.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/log.h"
#include "platform/time.h"

namespace gw {

void Animator::Describe(Reflection<Animator>& r) {
  r.field("clips", &Animator::clips)
      .field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("defaultState", &Animator::defaultState)
      .field("unscaledTime", &Animator::unscaledTime)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger);
}
GW_REGISTER_COMPONENT(Animator)

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return current_ < 0 ? none : compiledStates_[current_].name;
}

// Wraps for a looping clip and holds at the end for others: with a duration of 2, an elapsed time
// of 5 gives 1 when looping and 2 when not. The zero check keeps fmod from getting a zero divisor.
float Animator::stateTime() const {
  int c = ClipOf(current_);
  if (c < 0 || durations_[c] <= 0) return 0;
  double d = durations_[c];
  return static_cast<float>(clips[c].loop ? std::fmod(elapsed_, d) : std::min(elapsed_, d));
}

void Animator::Prepare() {
  prepared_ = true;
  const std::string where = gameObject()->path();
  std::unordered_map<std::string, int> clipIndex;
  for (size_t i = 0; i < clips.size(); ++i) {
    // Sample searches by time. The stable sort keeps file order for keys at the same time, so two
    // inner keys at 1 make a jump there to the second one.
    for (auto& track : clips[i].tracks)
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    durations_.push_back(clips[i].Duration());
    clipIndex.emplace(clips[i].name, static_cast<int>(i));
    auto& binds = bindings_.emplace_back();
    for (auto& track : clips[i].tracks) {
      std::string why;
      // An unresolved track still takes its slot, which keeps binds lined up with the clip's
      // tracks; Apply skips it.
      binds.push_back(TrackBinding::Bind(*gameObject(), track, &why));
      if (!binds.back()) log::Error("{}: animation '{}', track {} {}: {}", where, clips[i].name, track.path, track.property, why);
    }
  }

  if (states.empty()) {
    for (size_t i = 0; i < clips.size(); ++i) compiledStates_.push_back({clips[i].name, static_cast<int>(i), ""});
  }
  for (auto& s : states) {
    int clip = -1;
    if (!s.clip.empty()) {
      auto it = clipIndex.find(s.clip);
      if (it == clipIndex.end()) log::Error("{}: state '{}' plays no clip named '{}'", where, s.name, s.clip);
      else clip = it->second;
    }
    compiledStates_.push_back({s.name, clip, s.speedParameter});
  }
  auto stateIndex = [&](const std::string& name) {
    for (size_t i = 0; i < compiledStates_.size(); ++i)
      if (compiledStates_[i].name == name) return static_cast<int>(i);
    return -1;
  };
  if (!defaultState.empty()) {
    default_ = stateIndex(defaultState);
    if (default_ < 0) {
      log::Error("{}: no default state named '{}'", where, defaultState);
      default_ = 0;
    }
  }
  for (auto& t : transitions) {
    CompiledTransition c{t.from == "*" ? -1 : stateIndex(t.from), stateIndex(t.to), &t};
    // An index of -1 stands both for any state and for a name not found, so the text is tested
    // again to tell them apart.
    if ((t.from != "*" && c.from < 0) || c.to < 0) {
      log::Error("{}: transition from '{}' to '{}' names a state that does not exist", where, t.from, t.to);
    } else if (c.from < 0 && t.conditions.empty()) {
      log::Error("{}: a transition from any state to '{}' needs a condition", where, t.to);
    } else {
      compiledTransitions_.push_back(c);
    }
  }
}

// A state without a clip, or with a zero-length one, counts as done at once, so an unconditional
// transition leaves it on the next Update.
bool Animator::PassDone() const {
  int c = ClipOf(current_);
  return c < 0 || elapsed_ >= durations_[c];
}

int Animator::PickTransition() const {
  for (bool anyState : {true, false}) {
    for (size_t i = 0; i < compiledTransitions_.size(); ++i) {
      const CompiledTransition& t = compiledTransitions_[i];
      if ((t.from < 0) != anyState || (!anyState && t.from != current_)) continue;
      const auto& conditions = t.source->conditions;
      // From any state into the current one only restarts it on a trigger, never every frame.
      if (anyState && t.to == current_ &&
          std::none_of(conditions.begin(), conditions.end(),
                       [](const AnimatorCondition& c) { return c.mode == AnimatorCondition::Mode::Trigger; }))
        continue;
      if (conditions.empty() ? PassDone() : params_.HoldAll(conditions)) return static_cast<int>(i);
    }
  }
  return -1;
}

void Animator::Enter(int state, float blend) {
  int c = ClipOf(state);
  blendFrom_.clear();
  blendDuration_ = 0;
  blendElapsed_ = 0;
  // The present values are read for the tracks of the clip being entered, before Apply overwrites
  // them, with a filler for unbound tracks so the indices match.
  if (blend > 0 && current_ >= 0 && c >= 0) {
    for (auto& b : bindings_[c]) blendFrom_.push_back(b ? b->Read() : Color(0));
    blendDuration_ = blend;
  }
  current_ = state;
  elapsed_ = 0;
  justEntered_ = true;
}

void Animator::Update() {
  if (!prepared_) Prepare();
  if (compiledStates_.empty()) return;
  if (current_ < 0) {
    Enter(default_, 0);
  } else if (int t = PickTransition(); t >= 0) {
    const CompiledTransition& chosen = compiledTransitions_[t];
    params_.Consume(chosen.source->conditions);
    Enter(chosen.to, chosen.source->blend);
  }
  const float dt = unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  const CompiledState& s = compiledStates_[current_];
  // A negative speed is held at 0, and a parameter never set reads as 0, so such a state stands
  // still.
  const float speed = s.speedParameter.empty() ? 1.0f : std::max(0.0f, params_.GetFloat(s.speedParameter));
  const double before = elapsed_;
  elapsed_ += static_cast<double>(dt) * speed;
  if (int c = ClipOf(current_); c >= 0 && !clips[c].loop) elapsed_ = std::min(elapsed_, static_cast<double>(durations_[c]));
  if (blendDuration_ > 0) blendElapsed_ += dt;
  Apply();
  // A track may have switched this animator's own object off, which rewinds it.
  if (!isActiveAndEnabled()) return;
  FireEvents(before, elapsed_);
  justEntered_ = false;
}

void Animator::Apply() {
  int c = ClipOf(current_);
  if (c < 0) return;
  const AnimationClip& clip = clips[c];
  const float t = stateTime();
  const bool blending = blendDuration_ > 0;
  const float w = blending ? std::min(1.0f, blendElapsed_ / blendDuration_) : 1.0f;
  const auto& binds = bindings_[c];
  for (size_t i = 0; i < binds.size(); ++i) {
    if (!binds[i]) continue;
    Color v = clip.tracks[i].Sample(t, binds[i]->stepped());
    binds[i]->Write(v, blending ? &blendFrom_[i] : nullptr, w);
    // The write may have led to Rewind, which empties blendFrom_, so going on would index past its
    // end.
    if (!isActiveAndEnabled()) return;
  }
  if (blending && w >= 1) {
    blendDuration_ = 0;
    blendFrom_.clear();
  }
}

void Animator::FireEvents(double before, double now) {
  int c = ClipOf(current_);
  if (c < 0) return;
  const AnimationClip& clip = clips[c];
  const double d = durations_[c];
  // Calls are collected first because an invoked method may change this animator's state while the
  // loop still reads it.
  std::vector<const Binding*> due;
  for (const AnimationEvent& e : clip.events) {
    // Counts how often the event's time falls after before and up to now; on entry, time 0 is
    // added because that open start would miss it. For a loop of 1 second and an event at 0.25,
    // going from 0.9 to 1.3 gives floor(1.05) - floor(0.65) = 1. Times beyond the clip are clamped
    // to its end.
    const double at = std::clamp(static_cast<double>(e.time), 0.0, d);
    long n = justEntered_ && at <= 0 ? 1 : 0;
    if (now > before) {
      if (clip.loop && d > 0) n += static_cast<long>(std::floor((now - at) / d) - std::floor((before - at) / d));
      else if (before < at && at <= now) ++n;
    }
    for (long k = 0; k < n; ++k) due.push_back(&e.call);
  }
  for (const Binding* b : due) b->Invoke();
}

void Animator::Rewind() {
  params_.Clear();
  current_ = -1;
  elapsed_ = 0;
  justEntered_ = false;
  blendDuration_ = 0;
  blendElapsed_ = 0;
  blendFrom_.clear();
}

void Animator::OnDisable() {
  if (!gameObject()->activeInHierarchy()) Rewind();
}

}  // namespace gw
