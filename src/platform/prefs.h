#pragma once
// The persistent integer store: string keys (case-sensitive) to 32-bit integers, kept in
// SQLite. Every write is committed before SetInt returns. Main thread only.

#include <filesystem>
#include <map>
#include <string>

namespace gw {

class Prefs {
 public:
  // Opens or creates the store. A file that cannot be opened, is not a database, fails
  // its integrity check or holds other tables is moved to "<file>.corrupt-<unix time>"
  // and a fresh store takes its place; never throws for those.
  static void Open(const std::filesystem::path& file);
  static void OpenDefault();  // paths::DataDir() / "prefs.sqlite"
  static void Close();

  static int GetInt(const std::string& key);  // 0 when missing or when no store is open
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteAll();
  static std::map<std::string, int> All();
};

}  // namespace gw
