#pragma once
// Values that are configuration rather than scene data (store and social links, ad unit ids):
// data/settings/<group>.json, a flat object of texts.
#include <filesystem>
#include <map>
#include <string>

namespace gw {

class Settings {
 public:
  // The text under `key` in the group's file, or "" (with an error in the log) when missing.
  static std::string Get(const std::string& group, const std::string& key);

  // One group file, read whole: a flat object of texts. A file that cannot be read or is not one
  // is refused with one message naming the file and the entry (set in `error`), and gives nothing.
  static std::map<std::string, std::string> ReadGroup(const std::filesystem::path& file, std::string* error);
};

}  // namespace gw
