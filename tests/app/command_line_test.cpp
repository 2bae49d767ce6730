/*
 * Starts the game binary as a child process with various command lines and judges it from outside,
 * by exit status, by the JSON lines on stdout and once by the dynamic loader's trace. RunGame
 * discards stderr, so a failure has to show in one of those. Each test works on its own fresh data
 * folder, which the runs of a loop share.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "run_binary.h"

namespace gw::test {
namespace {

using nlohmann::json;

TEST(CommandLine, RefusesLevelsAndModesOutsideTheGame) {
  auto dir = FreshDir("gw_cli_refuse");
  for (const char* args : {"--level 0 --mode 0", "--level 21 --mode 1", "--level 3 --mode 2", "--level 3",
                           "--frobnicate"}) {
    RunResult r = RunGame(std::string("--headless --data-dir ") + dir.string() + " " + args);
    // Exactly 2 is required, so a crash, which gives -1 or the shell's 128 plus the signal number,
    // does not pass as a refusal.
    EXPECT_EQ(2, r.status) << args;
  }
}

TEST(CommandLine, HeadlessRunStopsAfterTheFrameClockLimitAndPrintsTheStore) {
  auto dir = FreshDir("gw_cli_seconds");
  RunResult r = RunGame("--headless --seconds 10 --print-prefs --data-dir " + dir.string());
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().is_object());
}

TEST(CommandLine, DemoScriptShowsRoutinesTimeScaleAndBoundOperations) {
  RunResult r = RunSample("demo");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(5u, lines.size()) << r.out;
  EXPECT_EQ(2, lines[0]["fields"]["blinks"]) << "two blinks in the first second";
  EXPECT_EQ(0.0, lines[1]["timeScale"]);
  EXPECT_NEAR(3.0, lines[1]["realtimeSinceStartup"].get<double>(), 1e-3);
  EXPECT_NEAR(1.05, lines[1]["time"].get<double>(), 1e-3) << "the scaled clock stood still";
  EXPECT_EQ(2, lines[2]["fields"]["blinks"]) << "paused: no blinks";
  EXPECT_EQ(5, lines[3]["fields"]["blinks"]);
  EXPECT_EQ("hello, site", lines[3]["fields"]["message"]);
  EXPECT_TRUE(lines[4].contains("error"));
}

// SDL and the sixty libraries it links are opened on the first call into SDL. A headless run must
// never make one, or every test, CI and autopilot run pays for mapping them again.
TEST(CommandLine, HeadlessRunsOfTheMenuAndALevelNeverOpenSdl) {
  auto dir = FreshDir("gw_cli_no_sdl");
  for (const char* args : {"--frames 120", "--level 1 --mode 0 --frames 240", "--level 9 --mode 1 --frames 240"}) {
    auto trace = dir / "loads";
    // Emptied on each pass, so loads traced for the previous arguments cannot count against these.
    std::filesystem::remove_all(trace);
    std::filesystem::create_directories(trace);
    // The child inherits these variables through popen; they are unset before the first assertion,
    // whose early return would otherwise leave tracing on for later tests.
    setenv("LD_DEBUG", "files", 1);
    setenv("LD_DEBUG_OUTPUT", (trace / "ld").c_str(), 1);
    RunResult traced = RunGame("--headless --data-dir " + dir.string() + " " + args);
    unsetenv("LD_DEBUG");
    unsetenv("LD_DEBUG_OUTPUT");
    ASSERT_EQ(0, traced.status) << args;
    std::string loads;
    // The loader adds the process id to the output name, giving each traced process, the shell
    // included, its own file.
    for (const auto& f : std::filesystem::directory_iterator(trace)) {
      std::ifstream in(f.path());
      loads.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Without this check an empty trace would pass the SDL one.
    EXPECT_NE(std::string::npos, loads.find("file=libsqlite3")) << "the trace shows what was loaded";
    EXPECT_EQ(std::string::npos, loads.find("file=libSDL2")) << args;
  }
}

}  // namespace
}  // namespace gw::test
