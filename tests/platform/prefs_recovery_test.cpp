/*
 * Puts something unusable where the store file belongs and checks that opening the store renames
 * it to prefs.sqlite.corrupt-<seconds>, unchanged, and starts an empty store in its place. Each
 * table entry builds one kind of bad file; the parameterised test then opens the store, compares
 * the renamed copy with the bytes read beforehand, looks for the error line and reopens the new
 * store. The order matters, since the original bytes must be read before the open moves them. A
 * last test covers the exception, a zero-length file, which is used where it is.
 */
#include "platform/log_capture.h"
#include "platform/prefs_fixture.h"

#include <sqlite3.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace gw::test {
namespace {
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller goes on.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Creates the database if the file does not exist yet. A failed ASSERT leaves only this function,
// so callers have to check for fatal failures themselves.
void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Writes 600 keys so that the file spans several pages, which DamagedPage needs. Closing at the
// end releases the file before others change it.
void FillWithOurStore(const fs::path& path) {
  Prefs::Open(path);
  for (int i = 0; i < 600; ++i) Prefs::SetInt("WatchVideoUnlock" + std::to_string(i), i);
  Prefs::Close();
}

struct BadFile {
  const char* name;
  void (*make)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes, so it must stay in BadFile's namespace.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

const BadFile kBadFiles[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
       std::string bytes(4096, '\0');
       for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 + 11);
       WriteBytes(file, bytes);
     }},
    {"ShortText", [](const fs::path& file) { WriteBytes(file, "not a database"); }},
    {"OtherProgramsDatabase",
     [](const fs::path& file) {
       RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 3);");
     }},
    {"CaseFoldingKeyTable",
     [](const fs::path& file) {
       // The columns look usable, but under NOCASE "ModeNo" and "modeno" would be the same primary
       // key, while the store must keep them apart.
       RunSql(file, "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, value INTEGER NOT NULL);");
     }},
    {"OurTablePlusAnother",
     [](const fs::path& file) {
       // The store's own table is intact here; the additional table alone is enough for the file
       // to be rejected.
       FillWithOurStore(file);
       RunSql(file, "CREATE TABLE extra (x INTEGER);");
     }},
    {"DamagedPage",
     [](const fs::path& file) {
       FillWithOurStore(file);
       std::string bytes = ReadBytes(file);
       ASSERT_GT(bytes.size(), 3u * 4096);
       // Overwrites bytes 4096 to 8191 and leaves the first block with the SQLite header alone, so
       // the damage lies beyond what a look at the header would show.
       for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
       WriteBytes(file, bytes);
     }},
    {"DirectoryInItsPlace",
     [](const fs::path& file) {
       fs::create_directories(file);
       WriteBytes(file / "inside", "kept");
     }},
};

class PrefsRecoveryTest : public PrefsTest, public testing::WithParamInterface<BadFile> {
 protected:
  std::vector<fs::path> MovedAside() const {
    const std::regex name(R"(prefs\.sqlite\.corrupt-\d+)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      // The whole name has to match, so a file with anything after the digits is not counted.
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
  }
};

TEST_P(PrefsRecoveryTest, MovesTheFileAsideAndStartsFresh) {
  GetParam().make(file);
  // An ASSERT that fails inside make returns only from there; this stops the test from going on
  // with a half-built file.
  ASSERT_FALSE(HasFatalFailure());
  const bool wasDirectory = fs::is_directory(file);
  const std::string original = wasDirectory ? "" : ReadBytes(file);

  const std::time_t before = std::time(nullptr);
  std::vector<std::string> log;
  {
    LogCapture capture;
    Prefs::Open(file);
    log = capture.Lines();
  }
  const std::time_t after = std::time(nullptr);

  const auto aside = MovedAside();
  ASSERT_EQ(aside.size(), 1u);
  // The digits follow the 21-character prefix, so "prefs.sqlite.corrupt-1700000000" gives
  // 1700000000. Both bounds are inclusive because the clock counts whole seconds.
  const long stamp = std::stol(aside[0].filename().string().substr(std::string("prefs.sqlite.corrupt-").size()));
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  if (wasDirectory) {
    EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
  } else {
    EXPECT_EQ(ReadBytes(aside[0]), original);
  }

  bool logged = false;
  for (const auto& line : log) {
    // rfind with position 0 matches only at the start of the line, so this asks for an error line
    // that also names the new path.
    logged = logged || (line.rfind("error ", 0) == 0 && line.find(aside[0].string()) != std::string::npos);
  }
  EXPECT_TRUE(logged) << "no error line naming " << aside[0];

  EXPECT_TRUE(Prefs::All().empty());
  Prefs::SetInt("ModeNo", 1);
  Prefs::Close();
  // Reopening puts the new store through the same checks as the bad file; if it failed them, a
  // second renamed file would turn up.
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("ModeNo"), 1);
  EXPECT_EQ(MovedAside().size(), 1u) << "the fresh store was rejected too";
}

INSTANTIATE_TEST_SUITE_P(BadFiles, PrefsRecoveryTest, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// SQLite treats a zero-length file as an empty database, so there is nothing to preserve and
// nothing is moved aside.
TEST_F(PrefsTest, EmptyFileBecomesAStoreInPlace) {
  WriteBytes(file, "");
  Prefs::Open(file);
  Prefs::SetInt("FromWatchVideo", 6);
  Prefs::Close();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("FromWatchVideo"), 6);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace gw::test
