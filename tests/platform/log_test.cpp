/*
 * Checks when log::Init starts writing groundwork.log and that calling it again does no harm. The
 * data folder is pointed at a TempDir while messages are logged, then the file's text is searched.
 */
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace gw::test {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogTest, FileStartsAfreshEachRunAndRepeatedInitKeepsIt) {
  TempDir dir;
  paths::SetDataDirOverride(dir.path().string());
  const fs::path file = dir.path() / "groundwork.log";
  std::ofstream(file) << "line from the previous run\n";

  log::Init(false);
  log::Info("stderr only {}", 1);
  // Init(false) must leave an existing file untouched.
  EXPECT_EQ(ReadAll(file), "line from the previous run\n");

  log::Init(true);
  spdlog::set_level(spdlog::level::debug);
  log::Debug("debug {}", "alpha");
  log::Info("info {} {}", "beta", 2);
  // Neither repeat may empty the file or detach it: the debug and info lines above must survive,
  // and the warning and error below must still arrive.
  log::Init(true);
  log::Init(false);
  log::Warn("warn {}", 3.5);
  log::Error("error {}", -4);
  spdlog::set_level(spdlog::level::info);
  paths::SetDataDirOverride("");

  const std::string text = ReadAll(file);
  EXPECT_EQ(text.find("previous run"), std::string::npos);
  EXPECT_EQ(text.find("stderr only"), std::string::npos);
  for (const char* line : {"[debug] debug alpha", "[info] info beta 2", "[warning] warn 3.5", "[error] error -4"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from:\n" << text;
  }
}

}  // namespace
}  // namespace gw::test
