#pragma once
// A world for animator tests: frames of exactly 1/8 s, so clip times land on frames.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace gw::test {

// Something for tracks to write and events to call.
class AnimProbe : public Behaviour {
 public:
  static void Describe(Reflection<AnimProbe>& r);
  float level = 0;
  int steps = 0;
  bool lit = false;
  Color tint{1, 1, 1, 1};
  int pings = 0;
  std::vector<std::string> words;
  void Ping() { ++pings; }
  void Say(std::string word) { words.push_back(std::move(word)); }
};

struct AnimWorld {
  static constexpr float kFrame = 0.125f;
  Engine engine{EngineOptions{true, kFrame, 8}};

  // Builds a scene from JSON text; returns the refusal message, or "" when it loads.
  std::string Load(const std::string& text) {
    std::string error;
    if (!SceneLoader::Load(json::parse(text), "anim.json", &error)) return error.empty() ? "refused" : error;
    return "";
  }
  void Frames(int n) { engine.StepFrames(n); }
  static Animator* AnimatorAt(const std::string& path) { return GameObject::Find(path)->GetComponent<Animator>(); }
  static Transform& At(const std::string& path) { return GameObject::Find(path)->transform(); }
};

}  // namespace gw::test
