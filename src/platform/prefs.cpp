#include "platform/prefs.h"

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/ui/toast.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace gw {
namespace fs = std::filesystem;
namespace {

// The exact text SQLite keeps in sqlite_schema; any other schema is not ours.
// BINARY collation keeps "ModeNo" and "modeno" apart; STRICT refuses non-integer values.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY COLLATE BINARY, value INTEGER NOT NULL) "
    "STRICT, WITHOUT ROWID";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Declared db first so the statements are finalized before the connection closes.
struct Store {
  Db db;
  Statement get, set, deleteAll, all;
  // What the file holds for each key read or written so far (empty: no such key). The game
  // reads some keys every frame; this spares a locked SQLite read each time.
  std::unordered_map<std::string, std::optional<int>> known;
};

std::unique_ptr<Store> store;

constexpr float kSaveFailedToastSeconds = 3.5f;

struct Problem {
  int code = SQLITE_OK;
  std::string message;
};

bool Fail(sqlite3* db, int code, Problem& problem) {
  problem = {code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
  return false;
}

Statement Prepare(sqlite3* db, const char* sql, Problem& problem) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) {
    Fail(db, rc, problem);
    statement.reset();
  }
  return statement;
}

// Runs sql to the end, collecting the first column of every row as text.
bool Run(sqlite3* db, const char* sql, std::vector<std::string>& rows, Problem& problem) {
  Statement statement = Prepare(db, sql, problem);
  if (!statement) return false;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement.get(), 0);
    rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  return rc == SQLITE_DONE || Fail(db, rc, problem);
}

bool Run(sqlite3* db, const char* sql, Problem& problem) {
  std::vector<std::string> ignored;
  return Run(db, sql, ignored, problem);
}

bool CheckOrCreateSchema(sqlite3* db, Problem& problem) {
  std::vector<std::string> integrity;
  if (!Run(db, "PRAGMA integrity_check", integrity, problem)) return false;
  if (integrity != std::vector<std::string>{"ok"}) {
    problem = {SQLITE_CORRUPT, "integrity check failed: " + (integrity.empty() ? "" : integrity[0])};
    return false;
  }
  std::vector<std::string> schema;
  if (!Run(db, "SELECT sql FROM sqlite_schema", schema, problem)) return false;
  if (schema.empty()) return Run(db, kCreateTable, problem);
  if (schema != std::vector<std::string>{kCreateTable}) {
    problem = {SQLITE_CORRUPT, "not a groundwork save store (other tables)"};
    return false;
  }
  return true;
}

std::unique_ptr<Store> TryOpen(const std::string& file, std::int64_t maxBytes, Problem& problem) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto opened = std::make_unique<Store>();
  opened->db.reset(raw);
  sqlite3* db = opened->db.get();
  if (rc != SQLITE_OK) {
    Fail(db, rc, problem);
    return nullptr;
  }
  // A second copy of the game may hold the lock for a moment.
  sqlite3_busy_timeout(db, 5000);
  if (!CheckOrCreateSchema(db, problem)) return nullptr;
  // WAL with synchronous=FULL: a commit is one append to the log plus one fsync, so a
  // SetInt that returned survives a kill and a power cut. A rollback journal would pay
  // several fsyncs and a journal file created and deleted on every single write.
  if (!Run(db, "PRAGMA journal_mode=WAL", problem) || !Run(db, "PRAGMA synchronous=FULL", problem)) {
    return nullptr;
  }
  std::vector<std::string> pageSize;
  if (!Run(db, "PRAGMA page_size", pageSize, problem) || pageSize.empty()) return nullptr;
  const std::string maxPages = std::to_string(std::max<std::int64_t>(1, maxBytes / std::stoll(pageSize[0])));
  if (!Run(db, ("PRAGMA max_page_count=" + maxPages).c_str(), problem)) return nullptr;
  opened->get = Prepare(db, "SELECT value FROM prefs WHERE key = ?1", problem);
  opened->set = Prepare(db,
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value", problem);
  opened->deleteAll = Prepare(db, "DELETE FROM prefs", problem);
  opened->all = Prepare(db, "SELECT key, value FROM prefs", problem);
  if (!opened->get || !opened->set || !opened->deleteAll || !opened->all) return nullptr;
  return opened;
}

bool IsLockConflict(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only a file that is not a store, or a store that is damaged, is moved aside: one that cannot be
// opened just now (a full disk, an I/O error, no rights) is left as it is for a later run.
bool IsDamaged(const fs::path& file, int code) {
  const int primary = code & 0xff;
  std::error_code error;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || !fs::is_regular_file(file, error);
}

// Renames file (and SQLite's side files) out of the way; returns the new name, or empty.
fs::path MoveAside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string target = base;
  std::error_code error;
  for (int n = 1; fs::exists(fs::symlink_status(target, error)); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, error);
  if (error) {
    log::Error("cannot move {} aside: {}", file.string(), error.message());
    return {};
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    const fs::path sideFile = file.string() + side;
    if (fs::exists(fs::symlink_status(sideFile, error))) fs::rename(sideFile, target + side, error);
  }
  return target;
}

std::unique_ptr<Store> OpenInMemory() {
  Problem problem;
  auto opened = TryOpen(":memory:", Prefs::kMaxBytes, problem);
  if (!opened) log::Error("cannot open an in-memory save store: {}", problem.message);
  return opened;
}

// Steps a cached statement and leaves it reset for its next use.
class Step {
 public:
  explicit Step(sqlite3_stmt* statement) : statement_(statement) {}
  ~Step() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;

  void Bind(int index, const std::string& text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, int value) { sqlite3_bind_int(statement_, index, value); }

  // SQLITE_ROW, SQLITE_DONE, or an error code (already logged).
  int Next(const char* what) {
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      log::Error("save store: {} failed: {}", what, sqlite3_errmsg(sqlite3_db_handle(statement_)));
    }
    return rc;
  }

 private:
  sqlite3_stmt* statement_;
};

// A file name as an SQLite URI that reads the file as it stands, taking no locks and making no
// side files: for a store closed cleanly (no write-ahead log with anything in it beside it) on a
// disk with no room for the side files a reader makes.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else uri += c;
  }
  return uri + "?immutable=1";
}

// This run's store, in memory, holding what can still be read from the file.
std::unique_ptr<Store> OpenInMemoryFrom(const fs::path& file) {
  std::unique_ptr<Store> memory = OpenInMemory();
  std::error_code error;
  const auto logSize = fs::file_size(file.string() + "-wal", error);
  const bool logBeside = !error && logSize > 0;
  sqlite3* raw = nullptr;
  const int rc = logBeside ? sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr)
                           : sqlite3_open_v2(ImmutableUri(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Db db(raw);
  if (!memory || rc != SQLITE_OK) return memory;
  Problem problem;
  Statement all = Prepare(db.get(), "SELECT key, value FROM prefs", problem);
  if (!all) return memory;
  while (sqlite3_step(all.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
    if (key == nullptr) continue;
    Step copy(memory->set.get());
    copy.Bind(1, key);
    copy.Bind(2, sqlite3_column_int(all.get(), 1));
    copy.Next("copy into memory");
  }
  return memory;
}

}  // namespace

void Prefs::Open(const fs::path& file, std::int64_t maxBytes) {
  Close();
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  Problem problem;
  store = TryOpen(file.string(), maxBytes, problem);
  if (store) return;
  if (IsLockConflict(problem.code)) {
    log::Error("save store {} is locked by another program ({}); this run's progress will not be kept",
               file.string(), problem.message);
    store = OpenInMemory();
    return;
  }
  if (!fs::exists(fs::symlink_status(file, error))) {
    log::Error("cannot create save store {} ({}); this run's progress will not be kept", file.string(),
               problem.message);
    store = OpenInMemory();
    return;
  }
  if (!IsDamaged(file, problem.code)) {
    log::Error("save store {} cannot be opened now ({}); it is left as it is, and this run's progress will "
               "not be kept", file.string(), problem.message);
    store = OpenInMemoryFrom(file);
    return;
  }
  const fs::path aside = MoveAside(file);
  if (aside.empty()) {
    log::Error("save store {} is unusable ({}); this run's progress will not be kept", file.string(),
               problem.message);
    store = OpenInMemory();
    return;
  }
  log::Error("save store {} is unusable ({}); moved it to {} and starting a fresh store", file.string(),
             problem.message, aside.string());
  store = TryOpen(file.string(), maxBytes, problem);
  if (!store) {
    log::Error("cannot create a fresh save store {} ({}); this run's progress will not be kept",
               file.string(), problem.message);
    store = OpenInMemory();
  }
}

void Prefs::OpenDefault() { Open(paths::DataDir() / "prefs.sqlite"); }

void Prefs::Close() { store.reset(); }

namespace {
// The stored value of key, from memory after its first read.
std::optional<int> Lookup(const std::string& key) {
  if (auto it = store->known.find(key); it != store->known.end()) return it->second;
  std::optional<int> value;
  {
    Step step(store->get.get());
    step.Bind(1, key);
    const int rc = step.Next("read");
    if (rc == SQLITE_ROW) value = sqlite3_column_int(store->get.get(), 0);
    else if (rc != SQLITE_DONE) return value;  // a failed read is not remembered
  }
  store->known.emplace(key, value);
  return value;
}
}  // namespace

int Prefs::GetInt(const std::string& key) {
  if (!store) return 0;
  return Lookup(key).value_or(0);
}

void Prefs::SetInt(const std::string& key, int value) {
  if (!store) {
    log::Error("save store not open; {} = {} is lost", key, value);
    return;
  }
  Step step(store->set.get());
  step.Bind(1, key);
  step.Bind(2, value);
  // A failed statement rolls back on its own, so the key keeps its value.
  if (step.Next(("write of " + key).c_str()) != SQLITE_DONE) {
    Toast::Show("Progress could not be saved", kSaveFailedToastSeconds);
    return;
  }
  store->known[key] = value;
}

bool Prefs::HasKey(const std::string& key) {
  if (!store) return false;
  return Lookup(key).has_value();
}

void Prefs::DeleteAll() {
  if (!store) return;
  store->known.clear();
  Step step(store->deleteAll.get());
  step.Next("delete all");
}

std::map<std::string, int> Prefs::All() {
  std::map<std::string, int> entries;
  if (!store) return entries;
  sqlite3_stmt* statement = store->all.get();
  Step step(statement);
  while (step.Next("list") == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    const int size = sqlite3_column_bytes(statement, 0);
    entries.emplace(std::string(key != nullptr ? key : "", static_cast<size_t>(size)),
                    sqlite3_column_int(statement, 1));
  }
  return entries;
}

}  // namespace gw

