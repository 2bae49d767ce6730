/*
 * Routes ad diagnostics to spdlog, the on-screen overlay or both, depending on the caller's debug
 * flag.
 */
#include "ads/ad_log.h"

#include <spdlog/spdlog.h>

#include "platform/ui/debug_overlay.h"

namespace gw::adlog {

// Passed as an argument, so braces in an error text are not parsed as format fields.
void Debug(const std::string& line) { spdlog::info("{}", line); }

void Both(bool debug, const std::string& line) {
  Debug(line);
  if (debug) DebugOverlay::Log(line);
}

void Screen(bool debug, const std::string& line) {
  if (debug) DebugOverlay::Log(line);
}

void WhenDebug(bool debug, const std::string& logLine, const std::string& screenLine) {
  if (!debug) return;
  Debug(logLine);
  DebugOverlay::Log(screenLine);
}

}  // namespace gw::adlog
