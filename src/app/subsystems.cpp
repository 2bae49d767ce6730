#include "app/subsystems.h"

#include "platform/log.h"

namespace gw {

Subsystems::Subsystems(Engine& engine, const AppOptions& options) : engine_(engine), options_(options) {}

void Subsystems::Present() {}

int Subsystems::Finish() {
  if (!options_.screenshot.empty()) {
    log::Error("--screenshot needs the renderer, which this build does not have yet");
    return 1;
  }
  return 0;
}

}  // namespace gw
