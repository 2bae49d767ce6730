#pragma once
// Times drawn frames one by one (each waits for the GPU) and reports their median and 99th
// percentile, next to the benchmark's own mean.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace gw::bench {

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
