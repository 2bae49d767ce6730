/*
 * Builds the set of engine services for one run, in an order that matters: the window before the
 * renderer that draws into it, and the frame pacer at the end. The engine owns the services, while
 * this class keeps plain pointers to the few it needs later. After construction the caller checks
 * ok(), calls AfterFirstFrame() once a frame is up, and Finish() at the end for the exit status.
 */
#include "app/subsystems.h"

#include <stdexcept>

#include "platform/audio/device_audio.h"
#include "platform/frame_pacer.h"
#include "platform/input/desktop_input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window_subsystem.h"
#include "platform/script.h"
#include "platform/services/ad_subsystem.h"
#include "platform/services/store_services.h"
#include "platform/services/url_opener.h"
#include "platform/ui/ui_system.h"

namespace gw {

// `options` is kept by reference and read again in Finish(), so it must outlive this object.
Subsystems::Subsystems(Engine& engine, const AppOptions& options) : options_(options) {
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  // A headless run with a screenshot path still draws, into an offscreen window; without one, both
  // pointers stay null.
  bool draws = !options.headless || !options.screenshot.empty();
  if (draws) {
    WindowOptions wo;
    wo.offscreen = options.headless;
    try {
      window_ = engine.AddSubsystem(std::make_unique<WindowSubsystem>(wo));
      renderer_ = engine.AddSubsystem(std::make_unique<Renderer>(window_->window()));
      // Headless, nobody sees the frames between the pictures.
      renderer_->SetDrawOnlyForCaptures(options.headless);
    } catch (const std::runtime_error& e) {
      log::Error("no window or drawing: {}", e.what());
      ok_ = false;
      // Nothing further is added after a failure, so the engine lacks UI, ads, store, input and
      // audio and should not be run.
      return;
    }
  }
  UiSystem* ui = engine.AddSubsystem(std::make_unique<UiSystem>());
  AdFillOverride fill = AdFillOverride::None;
  AdSettings::ParseOverride(options.ads, &fill);
  AdSettings::SetRunOverride(fill);
  engine.AddSubsystem(std::make_unique<AdSubsystem>(AdSettings::Installed()));
  StoreSettings::SetRunUpdateOverride(options.update);
  engine.AddSubsystem(std::make_unique<StoreServices>(StoreSettings::Installed()));
  ScriptRunner::SetClickHandler([](const std::string& path, std::string* error) { return UiClick(path, error); });
  if (!options.headless) {
    DesktopInput* input = engine.AddSubsystem(std::make_unique<DesktopInput>(ControlsMap::LoadInstalled()));
    // window_ is set here: a run that isn't headless always draws, and a failed window has already
    // returned.
    window_->AddEventListener([input](const SDL_Event& e) { input->HandleEvent(e); });
    window_->AddEventListener([ui](const SDL_Event& e) { ui->HandleEvent(e); });
    // Found as the audio subsystem; opened once the first frame is shown.
    auto audio = std::make_unique<DeviceAudio>();
    // The pointer is taken before the move below empties `audio`.
    audioToOpen_ = audio.get();
    engine.AddSubsystem(std::unique_ptr<AudioSubsystem>(std::move(audio)));
    UrlOpener::SetLaunching(true);
  } else {
    engine.AddSubsystem(AudioSubsystem::Silent());
  }
  // Last, so it waits after the frame is shown.
  if (window_ && !window_->window().vsync() && !options.noFrameLimit)
    engine.AddSubsystem(std::make_unique<FramePacer>(window_->window().refreshRate()));
}

void Subsystems::AfterFirstFrame() {
  if (audioToOpen_) audioToOpen_->Open();
  // Cleared so that a second call does not open the device again.
  audioToOpen_ = nullptr;
}

int Subsystems::Finish() {
  if (options_.screenshot.empty()) return 0;
  // Headless frames are drawn only for captures, so one is drawn now for the picture to show the
  // final state.
  if (renderer_) renderer_->DrawNow();
  if (!renderer_ || !renderer_->CaptureToPng(options_.screenshot)) {
    log::Error("could not save the screenshot {}", options_.screenshot);
    return 1;
  }
  log::Info("screenshot saved to {}", options_.screenshot);
  return 0;
}

}  // namespace gw
