#pragma once
// Keyframed clips for the Animator, written in scene and prefab files:
//
//   {"name": "open", "length": 1, "loop": false,
//    "tracks": [{"path": "Door", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
//               {"path": "Door/Light", "property": "active", "keys": [[0, false], [0.5, true]]},
//               {"path": "Bar", "property": "Slider.value", "keys": [[0, 0], [2, 1]]}],
//    "events": [{"time": 1, "call": ".:SplashLoadingHandler.LoadingFillFunc"}]}
//
// A track's path is relative to the animator's object ("" is the object itself). Properties:
// "localPosition", "localEulerAngles", "localScale", "active", or "Type.field" for a field of a
// component on that object (numbers, vectors, colours, true/false).
#include <string>
#include <vector>

#include "platform/reflection.h"

namespace gw {

// [time, value]: the value is a number, true/false, or a list of 2 to 4 numbers.
struct AnimationKey {
  float time = 0;
  Color value{0};
  int size = 1;
  bool boolean = false;
};

template <>
struct Codec<AnimationKey> {
  static void Read(AnimationKey& k, const json& j, LoadContext& ctx);
  static json Write(const AnimationKey& k);
  static void Copy(const AnimationKey& s, AnimationKey& d, const CloneMap&) { d = s; }
};

struct AnimationTrack {
  std::string path;
  std::string property;
  std::vector<AnimationKey> keys;  // in time order (the animator sorts them)

  static void Describe(StructReflection<AnimationTrack>& r);
  // Linear between keys, or the last key reached when `stepped`; the end keys hold outside them.
  Color Sample(float t, bool stepped) const;
};

// A call made when playback passes `time`: {"time": 0.5, "call": "/Obj:Type.Method", "arg": ...}.
struct AnimationEvent {
  float time = 0;
  Binding call;
};

template <>
struct Codec<AnimationEvent> {
  static void Read(AnimationEvent& e, const json& j, LoadContext& ctx);
  static json Write(const AnimationEvent& e);
  static void Copy(const AnimationEvent& s, AnimationEvent& d, const CloneMap& m) {
    d.time = s.time;
    Codec<Binding>::Copy(s.call, d.call, m);
  }
};

struct AnimationClip {
  std::string name;
  float length = 0;  // 0: up to the last key or event
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  static void Describe(StructReflection<AnimationClip>& r);
  float Duration() const;
};

}  // namespace gw
