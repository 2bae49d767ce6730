#pragma once
// Opens store and social pages with the desktop's opener (xdg-open), given as an argument vector,
// never through a shell. Headless runs and tests only record the request.
//
// Only two kinds of link are opened: https pages, and the store's own scheme
// ("market://details?id=..."), which has no handler on the desktop and so goes to the store's
// https page instead. Anything else (other schemes, local files, empty text, control characters)
// is refused with a log line: a setting must not be able to start a program or open a file.
#include <string>
#include <vector>

namespace gw {

class UrlOpener {
 public:
  static void Open(const std::string& url);
  // What Open would hand to the desktop for `url`; "" when it refuses it.
  static std::string Resolve(const std::string& url);
  static void SetLaunching(bool launch);  // off by default; the windowed game turns it on
  // Every link handed over (resolved), oldest first.
  static const std::vector<std::string>& opened();
};

}  // namespace gw
