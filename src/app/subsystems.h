#pragma once
// Which engine services a run gets: a window, drawing and sound when it has a screen; a silent
// world when headless (with offscreen drawing only when a screenshot is asked for).
#include "app/options.h"
#include "platform/engine.h"

namespace gw {

class Subsystems {
 public:
  Subsystems(Engine& engine, const AppOptions& options);
  bool ok() const { return ok_; }
  // Shows the finished frame (windowed runs).
  void Present();
  // Takes the requested screenshot; returns the exit status the run ends with.
  int Finish();

 private:
  Engine& engine_;
  const AppOptions& options_;
  bool ok_ = true;
};

}  // namespace gw
