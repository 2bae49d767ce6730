#pragma once
#include "app/options.h"

namespace gw {

// Runs the game with the given options until it quits or a limit is reached; returns the
// process exit status.
int RunApp(const AppOptions& options);

}  // namespace gw
