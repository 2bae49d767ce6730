#pragma once
// The engine's debug and error log: stderr, plus groundwork.log in the state folder
// (started afresh each run).

#include <spdlog/spdlog.h>

#include <utility>

namespace gw::log {

// Safe to call more than once: a later call with toFile adds the file if it is not
// open yet, and never reopens (so never truncates) a file already in use. Level comes
// from SPDLOG_LEVEL (e.g. SPDLOG_LEVEL=debug), info by default.
void Init(bool toFile = true);

template <typename... Args>
void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::debug(fmt, std::forward<Args>(args)...);
}

template <typename... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::info(fmt, std::forward<Args>(args)...);
}

template <typename... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::warn(fmt, std::forward<Args>(args)...);
}

template <typename... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::error(fmt, std::forward<Args>(args)...);
}

}  // namespace gw::log
