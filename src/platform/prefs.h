#pragma once
// The persistent integer store: string keys (case-sensitive) to 32-bit integers, kept in
// SQLite. Every write is committed before SetInt returns. Reads are served from memory once a
// key has been read or written, so the store belongs to one running game: changes another
// program makes to the file meanwhile are not seen until it is opened again. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace gw {

class Prefs {
 public:
  // Opens or creates the store. A file that cannot be opened, is not a database, fails
  // its integrity check or holds other tables is moved to "<file>.corrupt-<unix time>"
  // and a fresh store takes its place; never throws for those.
  // The store never grows past maxBytes, so a runaway writer cannot fill the player's disk;
  // the game's keys take a few kilobytes.
  static constexpr std::int64_t kMaxBytes = 8 << 20;
  static void Open(const std::filesystem::path& file, std::int64_t maxBytes = kMaxBytes);
  static void OpenDefault();  // paths::DataDir() / "prefs.sqlite"
  static void Close();

  static int GetInt(const std::string& key);  // 0 when missing or when no store is open
  // A write that cannot be kept (the disk or the store is full, the file went read-only) is
  // logged and shown as a toast; the key keeps the value it had and the game goes on.
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteAll();
  static std::map<std::string, int> All();
};

}  // namespace gw
