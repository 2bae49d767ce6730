/*
 * Each logged callback goes through Log, which puts the label in front, giving lines such as
 * "a:Start" that tell several probes apart. The fixed, normal and late updates are logged only
 * while logFrames is set, which keeps the log short, but frames and fixedSteps count regardless.
 */
#pragma once
// A component that writes each engine step it receives into the test call log, and carries one
// field of every kind the scene files support.
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "test_world.h"

namespace gw::test {

class LifecycleProbe : public Behaviour {
 public:
  static void Describe(Reflection<LifecycleProbe>& r);

  std::string label = "probe";
  int count = 0;
  float speed = 1.5f;
  bool flag = false;
  Vector3 offset{0, 0, 0};
  Color tint{1, 1, 1, 1};
  std::vector<std::string> words;
  Ref<GameObject> other;
  Ref<Transform> anchor;
  Ref<LifecycleProbe> partner;
  std::vector<Ref<GameObject>> group;
  Binding onPoke;

  std::string lastArg;
  int pokes = 0;
  void Poke() { ++pokes; }
  // Counts in pokes just as Poke does; lastArg is what shows that the argument arrived.
  void PokeWith(std::string arg) { lastArg = arg; ++pokes; }
  void SetCount(int n) { count = n; }
  void SetFlag(bool b) { flag = b; }

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override {
    ++fixedSteps;
    if (logFrames) Log("FixedUpdate");
  }
  void Update() override {
    ++frames;
    if (logFrames) Log("Update");
  }
  void LateUpdate() override {
    if (logFrames) Log("LateUpdate");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool p) override { Log(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Log("Quit"); }

  int frames = 0;
  int fixedSteps = 0;
  bool logFrames = false;

 private:
  // The label is read when the step happens, so a probe that wakes before being labelled logs
  // "probe:Awake".
  void Log(const std::string& step) { CallLog::Add(label + ":" + step); }
};

}  // namespace gw::test
