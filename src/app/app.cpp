/*
 * Carries one run from start-up to exit status: preferences and engine first, then subsystems,
 * optional script and autopilot, the first scene, the frame loop and an ordered shutdown. Script
 * and autopilot are added before the first scene loads, so they are in place from its first frame.
 * Start-up failures return 1, or 2 for an unreadable script or an autopilot without a level. After
 * the loop the subsystems' status is returned, with 3 for an autopilot that did not win if that
 * status was zero.
 */
#include "app/app.h"

#include <chrono>
#include <iostream>

#include "app/autopilot.h"
#include "app/subsystems.h"
#include "common/level_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/prefs.h"
#include "platform/scene_loader.h"
#include "platform/scene_manager.h"
#include "platform/script.h"

namespace gw {

namespace {

// What the menu writes when the player picks mode M and taps level N.
void PrepareLevel(int level, int mode) {
  Prefs::SetInt(keys::kOneTimeVideo, 2);
  Prefs::SetInt(keys::kModeNo, mode);
  Prefs::SetInt(keys::kPlayLevelNumber, level);
}

// A level overrides the scene option and needs a mode with it, since both are dereferenced.
// Otherwise a name ending in ".json" is loaded as a file, and an empty one takes the first entry
// of the build list.
bool LoadFirstScene(Engine& engine, const AppOptions& o, std::string* error) {
  std::string scene = o.scene;
  if (o.level) {
    PrepareLevel(*o.level, *o.mode);
    scene = "gameplay";
  }
  if (scene.size() > 5 && scene.substr(scene.size() - 5) == ".json") return SceneLoader::LoadFile(scene, error);
  if (scene.empty()) {
    if (engine.scenes().buildList().empty()) {
      *error = "the build list is empty";
      return false;
    }
    scene = engine.scenes().buildList().front().name;
  }
  return engine.scenes().LoadScene(scene, error);
}

// Scripts may write keys and lines that are not UTF-8; they print replaced rather than throw.
std::string Printable(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

bool LimitReached(const AppOptions& o) {
  if (o.frames && Time::frameCount >= *o.frames) return true;
  // The small margin absorbs rounding: 9.9999999995 s already meets a limit of 10 and costs no
  // extra frame.
  if (o.seconds && Time::realtimeSinceStartup + 1e-9 >= *o.seconds) return true;
  return false;
}

}  // namespace

int RunApp(const AppOptions& o) {
  const auto started = std::chrono::steady_clock::now();
  if (!o.dataDir.empty()) paths::SetDataDirOverride(o.dataDir);
  log::Init();
  Prefs::OpenDefault();

  EngineOptions eo;
  eo.headless = o.headless;
  Engine engine(eo);
  std::string error;
  if (!engine.scenes().LoadBuildList(SceneLoader::DataDir() / "scenes" / "index.json", &error)) {
    log::Error("{}", error);
    return 1;
  }
  Subsystems subsystems(engine, o);
  if (!subsystems.ok()) return 1;

  if (!o.script.empty()) {
    std::string text;
    if (!ScriptRunner::ReadFile(o.script, &text, &error)) {
      log::Error("{}", error);
      return 2;
    }
    std::vector<std::string> errors;
    auto commands = ScriptRunner::Parse(text, &errors);
    // Parse errors are printed but do not stop the run; the commands that were parsed are still
    // executed.
    for (auto& e : errors) std::cout << Printable(json{{"error", e}}) << std::endl;
    engine.AddSubsystem(std::make_unique<ScriptRunner>(std::move(commands), std::cout));
  }

  Autopilot* autopilot = nullptr;
  if (o.autopilot) {
    if (!o.level) {
      log::Error("--autopilot plays a level: give --level N --mode M");
      return 2;
    }
    // Generous: the longest level, the ring of road blockers (11), takes about three minutes of play.
    autopilot = engine.AddSubsystem(std::make_unique<Autopilot>(*o.level, *o.mode, 600.0));
  }

  if (!LoadFirstScene(engine, o, &error)) {
    log::Error("cannot start: {}", error);
    return 1;
  }

  using Clock = std::chrono::steady_clock;
  // Taken after the scene has loaded, so the loading time does not enter the first frame's step.
  auto last = Clock::now();
  while (!engine.quitRequested() && !LimitReached(o)) {
    float dt = eo.fixedFrameStep;
    if (!o.headless) {
      auto now = Clock::now();
      // A stall of two seconds advances the game by only 0.1 s. Headless runs skip the clock and
      // use the fixed step.
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    engine.Step(dt);
    // How long a player waits for the first picture: the start-up figure to watch.
    if (Time::frameCount == 1 && !o.headless) {
      log::Info("first frame shown {:.0f} ms after start",
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
      subsystems.AfterFirstFrame();
    }
  }
  int status = subsystems.Finish();
  if (autopilot) {
    // Gives a run cut short by a limit or a quit its reason before the report is printed.
    if (!autopilot->finished()) autopilot->Stop("the run ended before the level did");
    std::cout << autopilot->Report() << std::endl;
    if (!autopilot->won()) status = status ? status : 3;
  }

  // Quit handlers run before the preferences are printed, so values they store appear in the
  // output. Objects are destroyed while the preferences are still open, since their teardown may
  // use them.
  engine.SendApplicationQuit();
  if (o.printPrefs) std::cout << Printable(json(Prefs::All())) << std::endl;
  engine.DestroyAll();
  Prefs::Close();
  return status;
}

}  // namespace gw
