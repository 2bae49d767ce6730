#pragma once
// Which engine services a run gets: a window, drawing, desktop input and sound when it has a
// screen; a silent world when headless, drawn offscreen only when a screenshot is asked for.
#include "app/options.h"
#include "platform/engine.h"

namespace gw {

class DeviceAudio;
class Renderer;
class WindowSubsystem;

class Subsystems {
 public:
  Subsystems(Engine& engine, const AppOptions& options);
  bool ok() const { return ok_; }
  // Opens the sound device, which the first frame need not wait for.
  void AfterFirstFrame();
  // Takes the requested screenshot; returns the exit status the run ends with.
  int Finish();

 private:
  const AppOptions& options_;
  WindowSubsystem* window_ = nullptr;
  Renderer* renderer_ = nullptr;
  DeviceAudio* audioToOpen_ = nullptr;
  bool ok_ = true;
};

}  // namespace gw
