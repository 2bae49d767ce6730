/*
 * Builds spdlog's default logger from a stderr sink and, on request, a file sink. The sinks
 * outlive each logger, so Init can add the file later by installing a new logger over the same
 * stderr sink.
 */
#include "platform/log.h"

#include "platform/paths.h"

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>
#include <mutex>
#include <vector>

namespace gw::log {
namespace {

std::mutex initMutex;
spdlog::sink_ptr stderrSink;
spdlog::sink_ptr fileSink;

void InstallLogger() {
  std::vector<spdlog::sink_ptr> sinks{stderrSink};
  if (fileSink) sinks.push_back(fileSink);
  auto logger = std::make_shared<spdlog::logger>("groundwork", sinks.begin(), sinks.end());
  logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  logger->set_level(spdlog::default_logger()->level());
  // Few lines are written; flushing each one keeps the file whole if the game is killed.
  logger->flush_on(spdlog::level::trace);
  spdlog::set_default_logger(std::move(logger));
  // Runs after the new logger is installed, so that SPDLOG_LEVEL overrides the level carried over
  // from the old one.
  spdlog::cfg::load_env_levels();
}

}  // namespace

void Init(bool toFile) {
  std::lock_guard lock(initMutex);
  const bool addFile = toFile && !fileSink;
  if (stderrSink && !addFile) return;
  if (!stderrSink) stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::string fileError;
  if (addFile) {
    const auto file = paths::StateDir() / "groundwork.log";
    try {
      fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), /*truncate=*/true);
    } catch (const spdlog::spdlog_ex& e) {
      // fileSink stays null here, so a later Init(true) tries again. The message waits until the
      // new logger can print it.
      fileError = e.what();
    }
  }
  InstallLogger();
  if (!fileError.empty()) spdlog::error("log file unavailable, logging to stderr only: {}", fileError);
}

}  // namespace gw::log
