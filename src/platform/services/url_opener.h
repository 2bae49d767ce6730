#pragma once
// Opens store and social pages with the desktop's opener (xdg-open), given as an argument vector,
// never through a shell. Headless runs and tests only record the request.
#include <string>
#include <vector>

namespace gw {

class UrlOpener {
 public:
  static void Open(const std::string& url);
  static void SetLaunching(bool launch);  // off by default; the windowed game turns it on
  static const std::vector<std::string>& opened();
};

}  // namespace gw
