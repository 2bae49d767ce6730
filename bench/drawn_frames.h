#pragma once
// Drawn-frame benches: an offscreen window with its renderer, and frames timed one by one (each
// waits for the GPU) with their median and 99th percentile next to the benchmark's own mean.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/window_subsystem.h"

namespace gw::bench {

// nullptr, with the benchmark skipped, where no offscreen window can be made.
inline Renderer* AddOffscreenRenderer(benchmark::State& state, Engine& engine) {
  try {
    WindowOptions options;
    options.offscreen = true;
    auto* windows = engine.AddSubsystem(std::make_unique<WindowSubsystem>(options));
    return engine.AddSubsystem(std::make_unique<Renderer>(windows->window()));
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

inline void TimeDrawnFrames(benchmark::State& state, Engine& engine, const Renderer& renderer) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.Step(1.0f / 60);
    glFinish();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["frames"] = static_cast<double>(renderer.framesDrawn());
}

}  // namespace gw::bench
