#pragma once
// The percentage label of the loading bars: the bar's value in its shortest decimal form and
// " % " ("57 % ", "57.5 % ").
#include <spdlog/fmt/fmt.h>

#include <string>

namespace gw::menu {

inline std::string PercentageText(float value) { return fmt::format("{}", value) + " % "; }

}  // namespace gw::menu
