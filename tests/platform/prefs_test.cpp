/*
 * Checks the everyday contract of the integer store: a missing key reads as 0, writes replace,
 * keys are case-sensitive and values outlive a close. Tests open a store in the fixture's own
 * folder, write through the static Prefs calls and read back with GetInt, HasKey and All. Prefs
 * holds one open store at a time as shared state, so persistence is tested by closing and opening
 * the same path again. Whatever a test leaves open is closed by the fixture.
 */
#include "platform/prefs_fixture.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace gw::test {
namespace {

TEST_F(PrefsTest, NeverWrittenKeysReadZero) {
  Prefs::Open(file);
  for (const char* key : {"ModeNo", "SoundOnOff", "MusicOnOff", "UnLockLevel0", "GameCash"}) {
    EXPECT_EQ(Prefs::GetInt(key), 0) << key;
    // Asked after GetInt, so this also shows that reading a missing key does not create it.
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  }
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, StoresEvery32BitValue) {
  // Covers both ends of the int range; -1 and 0 are ordinary values, so HasKey and not the value
  // tells a stored 0 from a missing key.
  const std::map<std::string, int> values{
      {"zero", 0}, {"one", 1}, {"minusOne", -1}, {"negative", -123456},
      {"max", INT_MAX}, {"min", INT_MIN}, {"GameCash", 1500}};
  Prefs::Open(file);
  for (const auto& [key, value] : values) Prefs::SetInt(key, value);
  for (const auto& [key, value] : values) {
    EXPECT_EQ(Prefs::GetInt(key), value) << key;
    EXPECT_TRUE(Prefs::HasKey(key)) << key;
  }
  EXPECT_EQ(Prefs::All(), values);
}

TEST_F(PrefsTest, WritingAgainReplacesTheValue) {
  Prefs::Open(file);
  Prefs::SetInt("GameCash", 500);
  Prefs::SetInt("GameCash", 1000);
  EXPECT_EQ(Prefs::GetInt("GameCash"), 1000);
  EXPECT_EQ(Prefs::All().size(), 1u);
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
  Prefs::Open(file);
  Prefs::SetInt("ModeNo", 1);
  Prefs::SetInt("modeno", 2);
  EXPECT_EQ(Prefs::GetInt("ModeNo"), 1);
  EXPECT_EQ(Prefs::GetInt("modeno"), 2);
  EXPECT_EQ(Prefs::GetInt("MODENO"), 0);
  EXPECT_FALSE(Prefs::HasKey("MODENO"));
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Prefs::All(), (std::map<std::string, int>{{"ModeNo", 1}, {"modeno", 2}}));
}

TEST_F(PrefsTest, KeysBuiltByConcatenationMatchTheirLiteral) {
  Prefs::Open(file);
  const int index = 7;
  const int mode = 1;
  // Index 7 and mode 1 are joined without a separator, giving "WatchVideoUnlock71". The key's
  // spelling is all that identifies the value.
  Prefs::SetInt("WatchVideoUnlock" + std::to_string(index) + std::to_string(mode), 1);
  Prefs::SetInt("UnLockLevel" + std::to_string(0), 19);
  EXPECT_EQ(Prefs::GetInt("WatchVideoUnlock71"), 1);
  EXPECT_EQ(Prefs::GetInt("WatchVideoUnlock70"), 0);
  EXPECT_EQ(Prefs::GetInt("UnLockLevel0"), 19);
  EXPECT_EQ(Prefs::GetInt("UnLockLevel1"), 0);
}

TEST_F(PrefsTest, ValuesSurviveCloseAndOpen) {
  const std::map<std::string, int> values{{"PlayLevelNumber", 12}, {"UnLockLevel1", 4}, {"min", INT_MIN}};
  Prefs::Open(file);
  for (const auto& [key, value] : values) Prefs::SetInt(key, value);
  Prefs::Close();

  // With no store open, a read gives 0 and a write is dropped rather than kept for later. The
  // comparison after reopening would show "written while closed" if it had been saved.
  EXPECT_EQ(Prefs::GetInt("PlayLevelNumber"), 0) << "no store open";
  Prefs::SetInt("written while closed", 5);

  Prefs::Open(file);
  EXPECT_EQ(Prefs::All(), values);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

// The store stays open and usable after the wipe: a key written afterwards is the only one found
// on reopening, so the deletion reached the file too.
TEST_F(PrefsTest, DeleteAllEmptiesTheStoreForGood) {
  Prefs::Open(file);
  Prefs::SetInt("FB", 1);
  Prefs::SetInt("Insta", 1);
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("FB"));
  EXPECT_TRUE(Prefs::All().empty());
  Prefs::SetInt("YouTube", 1);
  Prefs::Close();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::All(), (std::map<std::string, int>{{"YouTube", 1}}));
}

TEST_F(PrefsTest, DefaultStoreLivesInTheDataFolder) {
  const auto dataDir = dir.path() / "data";
  // Has to come before OpenDefault, which takes its folder from this setting. The fixture's
  // TearDown clears it so that later tests are not affected.
  paths::SetDataDirOverride(dataDir.string());
  Prefs::OpenDefault();
  Prefs::SetInt("ModeNo", 1);
  Prefs::Close();
  ASSERT_TRUE(std::filesystem::is_regular_file(dataDir / "prefs.sqlite"));
  // Opening the same file by its explicit path proves that the value went there and not to some
  // other default location.
  Prefs::Open(dataDir / "prefs.sqlite");
  EXPECT_EQ(Prefs::GetInt("ModeNo"), 1);
}

TEST_F(PrefsTest, CreatesMissingParentFolders) {
  const auto nested = dir.path() / "a" / "b" / "prefs.sqlite";
  // Neither "a" nor "b" exists yet; the open has to create both levels before the file.
  Prefs::Open(nested);
  Prefs::SetInt("Rateme", 1);
  Prefs::Close();
  Prefs::Open(nested);
  EXPECT_EQ(Prefs::GetInt("Rateme"), 1);
}

}  // namespace
}  // namespace gw::test
