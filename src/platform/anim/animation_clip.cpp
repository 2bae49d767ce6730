/*
 * Turns clip data from JSON into keys, events and tracks and back, and evaluates tracks at a given
 * time. A key's value, whether flag, number or list, is held in one four-component Color, so
 * sampling needs a single formula. Sample relies on keys already sorted by time, which
 * Animator::Prepare does before playback.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace gw {

void Codec<AnimationKey>::Read(AnimationKey& k, const json& j, LoadContext& ctx) {
  if (!j.is_array() || j.size() != 2) ctx.Fail("a key is [time, value], got " + j.dump());
  CheckNumber(j[0], ctx);
  k.time = j[0].get<float>();
  const json& v = j[1];
  k.value = Color(0);
  // The flag remembers that the file said true or false, so Write gives back true and not 1.
  k.boolean = v.is_boolean();
  if (v.is_boolean()) {
    k.value.x = v.get<bool>() ? 1.0f : 0.0f;
    k.size = 1;
  } else if (v.is_number()) {
    k.value.x = v.get<float>();
    k.size = 1;
  } else if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
    for (size_t i = 0; i < v.size(); ++i) {
      CheckNumber(v[i], ctx);
      k.value[static_cast<int>(i)] = v[i].get<float>();
    }
    k.size = static_cast<int>(v.size());
  } else {
    ctx.Fail("a key's value is a number, true/false or a list of 2 to 4 numbers, got " + v.dump());
  }
}

json Codec<AnimationKey>::Write(const AnimationKey& k) {
  json v;
  if (k.boolean) v = k.value.x > 0.5f;
  else if (k.size == 1) v = k.value.x;
  else
    for (int i = 0; i < k.size; ++i) v.push_back(k.value[i]);
  return json::array({k.time, v});
}

void Codec<AnimationEvent>::Read(AnimationEvent& e, const json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("time")) ctx.Fail("an event is {\"time\": t, \"call\": ...}, got " + j.dump());
  for (auto& [key, value] : j.items())
    if (key != "time" && key != "call" && key != "arg") ctx.Fail("unknown event field '" + key + "'");
  CheckNumber(j["time"], ctx);
  e.time = j["time"].get<float>();
  ReadBinding(e.call, j, ctx);
}

json Codec<AnimationEvent>::Write(const AnimationEvent& e) {
  json out{{"time", e.time}, {"call", e.call.text}};
  if (!e.call.arg.is_null()) out["arg"] = e.call.arg;
  return out;
}

void AnimationTrack::Describe(StructReflection<AnimationTrack>& r) {
  r.field("path", &AnimationTrack::path).field("property", &AnimationTrack::property).field("keys", &AnimationTrack::keys);
}

Color AnimationTrack::Sample(float t, bool stepped) const {
  if (keys.empty()) return Color(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // upper_bound finds the first key later than t, and the end checks above guarantee that one
  // exists with another before it. With keys at 0 and 2 valued 0 and 10, t = 0.5 gives 0 + 10 *
  // 0.25 = 2.5; stepped gives 0.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  if (stepped) return a.value;
  float span = b.time - a.time;
  return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
}

void AnimationClip::Describe(StructReflection<AnimationClip>& r) {
  r.field("name", &AnimationClip::name)
      .field("length", &AnimationClip::length)
      .field("loop", &AnimationClip::loop)
      .field("tracks", &AnimationClip::tracks)
      .field("events", &AnimationClip::events);
}

// An explicit length wins even when keys lie beyond it. With length 0, a last key at 1 and an
// event at 1.5 give 1.5; a clip with neither gives 0.
float AnimationClip::Duration() const {
  if (length > 0) return length;
  float end = 0;
  for (auto& t : tracks)
    for (auto& k : t.keys) end = std::max(end, k.time);
  for (auto& e : events) end = std::max(end, e.time);
  return end;
}

}  // namespace gw
