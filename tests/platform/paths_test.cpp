/*
 * Checks how the data, state and pictures folders are picked from an override, the XDG variables
 * and HOME. The fixture saves the real environment, points HOME into a temp folder, and puts
 * everything back afterwards. Data and state follow the same rules, so they share one
 * parameterised suite driven by a table, while the override and the pictures folder have tests of
 * their own. The environment and the override belong to the whole process, so these tests must not
 * run on parallel threads.
 */
#include "platform/paths.h"
#include "platform/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gw::test {
namespace {
namespace fs = std::filesystem;

// Points HOME into a temp folder and clears the XDG variables; restores all on exit.
class PathsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // Entries line up with kVariables by index, and nullopt keeps "was unset" apart from "was
      // set to an empty string", so TearDown can restore either.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("HOME", home.string().c_str(), 1);
  }
  void TearDown() override {
    // The override lives outside the environment, so restoring the variables would not undo it and
    // it would leak into the next test.
    paths::SetDataDirOverride("");
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
      else unsetenv(kVariables[i]);
    }
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_PICTURES_DIR"};
  TempDir dir;
  // Must stay below dir, since members are initialised in declaration order and this one reads
  // dir.
  fs::path home = dir.path() / "home";

 private:
  std::vector<std::optional<std::string>> saved_;
};

struct FolderCase {
  const char* name;
  const char* variable;
  fs::path (*folder)();
  const char* homeFallback;
};

void PrintTo(const FolderCase& folder, std::ostream* out) { *out << folder.name; }

const FolderCase kFolders[] = {
    {"Data", "XDG_DATA_HOME", paths::DataDir, ".local/share/groundwork"},
    {"State", "XDG_STATE_HOME", paths::StateDir, ".local/state/groundwork"},
};

class PathsFolderTest : public PathsTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(PathsFolderTest, UsesAnAbsoluteXdgVariable) {
  const fs::path base = dir.path() / "xdg";
  setenv(GetParam().variable, base.string().c_str(), 1);
  EXPECT_EQ(GetParam().folder(), base / "groundwork");
  EXPECT_TRUE(fs::is_directory(base / "groundwork"));
}

TEST_P(PathsFolderTest, FallsBackUnderHomeWhenTheVariableIsUnsetEmptyOrRelative) {
  // The null pointer stands for "unset". Its cast gives the list a single element type, without
  // which the loop would not compile.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    SCOPED_TRACE(value ? std::string("\"") + value + "\"" : "unset");
    if (value) setenv(GetParam().variable, value, 1);
    else unsetenv(GetParam().variable);
    EXPECT_EQ(GetParam().folder(), home / GetParam().homeFallback);
    EXPECT_TRUE(fs::is_directory(home / GetParam().homeFallback));
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, PathsFolderTest, testing::ValuesIn(kFolders),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST_F(PathsTest, OverridePutsEveryFolderInOnePlaceUntilCleared) {
  const fs::path chosen = dir.path() / "chosen" / "dir";
  // The variable and ~/Pictures are both in place first, so the override has to beat them and
  // clearing it has something to fall back to.
  setenv("XDG_DATA_HOME", (dir.path() / "xdg").string().c_str(), 1);
  fs::create_directories(home / "Pictures");
  paths::SetDataDirOverride(chosen.string());
  EXPECT_EQ(paths::DataDir(), chosen);
  EXPECT_EQ(paths::StateDir(), chosen);
  EXPECT_EQ(paths::PicturesDir(), chosen);
  EXPECT_TRUE(fs::is_directory(chosen));

  paths::SetDataDirOverride("");
  EXPECT_EQ(paths::DataDir(), dir.path() / "xdg" / "groundwork");
  EXPECT_EQ(paths::PicturesDir(), home / "Pictures");
}

TEST_F(PathsTest, PicturesPreferTheXdgVariableThenHomePicturesThenTheDataFolder) {
  EXPECT_EQ(paths::PicturesDir(), paths::DataDir()) << "no ~/Pictures yet";
  EXPECT_FALSE(fs::exists(home / "Pictures")) << "~/Pictures is not created for us";

  fs::create_directories(home / "Pictures");
  EXPECT_EQ(paths::PicturesDir(), home / "Pictures");

  const fs::path xdgPictures = dir.path() / "shots";
  setenv("XDG_PICTURES_DIR", xdgPictures.string().c_str(), 1);
  EXPECT_EQ(paths::PicturesDir(), xdgPictures);
  EXPECT_TRUE(fs::is_directory(xdgPictures));
}

}  // namespace
}  // namespace gw::test
