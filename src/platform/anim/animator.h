#pragma once
// Plays keyframed clips on an object and the objects below it, choosing the clip from a small
// state table driven by named parameters (a talking figure, a walking worker, a door, a pulsing
// button, a camera fly-over):
//
//   {"type": "Animator", "clips": [...], "states": [...], "transitions": [...], "defaultState": "Idle"}
//
// (clip format: animation_clip.h; state table: animator_graph.h). Without "states", each clip is
// a state of its own name and the first one plays.
//
// Each frame, in Update: at most one transition is taken (any-state ones first, then those of the
// current state, in file order), the clip advances on the scaled clock (or the real one with
// `unscaledTime`), the pose is written, and the events passed on the way are called, once per
// pass. A cross-fade blends from the pose the objects had when the transition was taken.
// A disabled animator is frozen where it was and resumes from there; deactivating its object
// rewinds it (state and parameters) to the start. Track paths are resolved on the first frame.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_graph.h"
#include "platform/anim/animator_parameters.h"
#include "platform/anim/track_binding.h"

namespace gw {

class Animator : public Behaviour {
 public:
  static void Describe(Reflection<Animator>& r);

  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;   // "": the first state
  bool unscaledTime = false;  // plays on while the time scale is 0 (menus over a paused game)

  void SetBool(const std::string& name, bool value) { params_.SetBool(name, value); }
  bool GetBool(const std::string& name) const { return params_.GetBool(name); }
  void SetFloat(const std::string& name, float value) { params_.SetFloat(name, value); }
  float GetFloat(const std::string& name) const { return params_.GetFloat(name); }
  void SetInteger(const std::string& name, int value) { params_.SetInteger(name, value); }
  int GetInteger(const std::string& name) const { return params_.GetInteger(name); }
  void SetTrigger(const std::string& name) { params_.SetTrigger(name); }
  void ResetTrigger(const std::string& name) { params_.ResetTrigger(name); }

  // The state playing now ("" before the first frame) and the time into its clip, in seconds.
  const std::string& currentStateName() const;
  float stateTime() const;
  bool inTransition() const { return blendDuration_ > 0; }

  void Update() override;
  void OnDisable() override;

 private:
  struct CompiledState {
    std::string name;
    int clip = -1;
    std::string speedParameter;
  };
  struct CompiledTransition {
    int from = -1;  // -1: any state
    int to = 0;
    const AnimatorTransition* source = nullptr;
  };

  void Prepare();
  int PickTransition() const;
  bool PassDone() const;
  void Enter(int state, float blend);
  void Apply();
  void FireEvents(double before, double now);
  void Rewind();
  int ClipOf(int state) const { return state < 0 ? -1 : compiledStates_[state].clip; }

  AnimatorParameters params_;
  bool prepared_ = false;
  std::vector<CompiledState> compiledStates_;
  std::vector<CompiledTransition> compiledTransitions_;
  std::vector<float> durations_;                                 // per clip
  std::vector<std::vector<std::optional<TrackBinding>>> bindings_;  // per clip, per track
  int default_ = 0;

  int current_ = -1;
  double elapsed_ = 0;  // seconds into the state; a looping clip's passes are not wrapped
  bool justEntered_ = false;
  float blendDuration_ = 0;
  float blendElapsed_ = 0;
  std::vector<Color> blendFrom_;  // per track of the current clip
};

}  // namespace gw
