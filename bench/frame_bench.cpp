// Cost of one engine frame: many live components, and many routines waiting and resuming.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace gw {
namespace {

class Ticker : public Behaviour {
 public:
  int frames = 0;
  float phase = 0;
  void Update() override {
    ++frames;
    phase += Time::deltaTime;
  }
};

class Blinker : public Behaviour {
 public:
  int blinks = 0;
  Routine Blink(float every) {
    while (true) {
      co_await WaitForSeconds(every);
      ++blinks;
    }
  }
};

void FrameWithLiveComponents(benchmark::State& state) {
  Engine engine;
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count / 10; ++i) {
    GameObject* go = engine.CreateObject("Object");
    for (int c = 0; c < 10; ++c) go->AddComponent<Ticker>();
  }
  engine.StepFrames(2);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["components"] = count;
}
BENCHMARK(FrameWithLiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithRoutines(benchmark::State& state) {
  Engine engine;
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* b = engine.CreateObject("Blinker")->AddComponent<Blinker>();
    // A spread of waits, so some resume every frame and the rest are checked and left waiting.
    b->StartRoutine(b->Blink(0.01f + 0.001f * static_cast<float>(i % 100)));
  }
  engine.StepFrames(2);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["routines"] = count;
}
BENCHMARK(FrameWithRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
