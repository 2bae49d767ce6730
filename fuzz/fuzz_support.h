#pragma once
// Shared by the fuzz targets: quiet logging, and a way to stop with a clear message when an input
// breaks a promise the loaders make (the fuzzer keeps the input that did it).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

namespace gw::fuzz {

// The loaders log every refusal; at thousands of inputs a second that is only noise.
inline void Quiet() {
  static bool once = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)once;
}

[[noreturn]] inline void Broken(const std::string& promise) {
  std::fprintf(stderr, "broken promise: %s\n", promise.c_str());
  std::abort();
}

}  // namespace gw::fuzz
