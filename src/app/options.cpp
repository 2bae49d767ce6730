/*
 * Turns the command line into AppOptions and decides whether the run goes on. CLI11 writes values
 * straight into the fields of `out` while it parses, then the checks after the parse refuse values
 * it let through. An empty result means carry on; a number is the exit status for main to return
 * at once. A refused run can leave `out` partly filled.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace gw {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions* out) {
  CLI::App cli{"Groundwork: work the machines of a building site."};
  cli.set_version_flag("--version", std::string("groundwork ") + GW_VERSION);
  cli.add_flag("--headless", out->headless, "No window and no audio device; fixed 1/60 s frames, as fast as it can");
  cli.add_option("--seconds", out->seconds, "Stop after S seconds of the frame clock")->check(CLI::NonNegativeNumber);
  cli.add_option("--frames", out->frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", out->scene, "Start in this scene (a build-list name or a .json file)");
  auto* level = cli.add_option("--level", out->level, "Go straight into level N (1..20)");
  auto* mode = cli.add_option("--mode", out->mode, "... of mode M (0 plain, 1 snow)");
  // Each option needs the other, so giving only one of them already fails inside the parse and the
  // later checks see both or neither.
  level->needs(mode);
  mode->needs(level);
  cli.add_option("--data-dir", out->dataDir, "Keep the save store, log and screenshots in DIR");
  cli.add_flag("--print-prefs", out->printPrefs, "Print every stored key and value as one JSON object on exit");
  cli.add_option("--script", out->script, "Run the timed commands of FILE")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", out->screenshot, "Save a picture of the last frame to FILE (PNG)");
  cli.add_flag("--autopilot", out->autopilot, "Let the built-in player drive the level to its end");
  cli.add_flag("--no-frame-limit", out->noFrameLimit,
               "Draw as fast as the machine goes where no vsync holds frames to the display (benchmarks)");
  cli.add_option("--ads", out->ads, "Every ad load fills (fill), fails (empty), or only the lower tiers fill (flaky)")
      ->check(CLI::IsMember({"fill", "empty", "flaky"}));
  cli.add_option("--update", out->update, "What the store's update check answers this run")
      ->check(CLI::IsMember({"none", "available", "not-allowed", "in-progress", "failed"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive here as exceptions. exit() prints the fitting text and
    // gives 0 for those two; every other code is folded into 2.
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  // The option itself takes any integer: --level 21 --mode 0 parses and is refused here.
  if (out->level && (*out->level < 1 || *out->level > 20)) {
    std::cerr << "--level must be a level number from 1 to 20, got " << *out->level << "\n";
    return 2;
  }
  if (out->mode && *out->mode != 0 && *out->mode != 1) {
    std::cerr << "--mode must be 0 (plain) or 1 (snow), got " << *out->mode << "\n";
    return 2;
  }
  if (out->level && !out->scene.empty()) {
    std::cerr << "--level and --scene cannot be used together\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace gw
