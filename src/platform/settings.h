#pragma once
// Values that are configuration rather than scene data (store and social links, ad unit ids):
// data/settings/<group>.json, a flat object of texts.
#include <string>

namespace gw {

class Settings {
 public:
  // The text under `key` in the group's file, or "" (with an error in the log) when missing.
  static std::string Get(const std::string& group, const std::string& key);
};

}  // namespace gw
