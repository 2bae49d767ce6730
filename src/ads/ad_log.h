#pragma once
// The ad components' diagnostics: the engine's debug log, and the on-screen debug overlay too
// where a component's `debug` setting asks for it.
#include <string>

namespace gw::adlog {

void Debug(const std::string& line);
// The debug log and, when `debug`, the overlay.
void Both(bool debug, const std::string& line);
// The overlay only, when `debug`.
void Screen(bool debug, const std::string& line);
// Only when `debug`: `logLine` to the debug log and `screenLine` to the overlay.
void WhenDebug(bool debug, const std::string& logLine, const std::string& screenLine);

}  // namespace gw::adlog
