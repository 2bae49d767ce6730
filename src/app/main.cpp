// Groundwork: the command line, then the game.
#include "app/app.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // A scene load builds the new scene while the old one still stands, so the heap's top is
  // freed and taken again on every load. Keep it rather than hand it back each time: the process
  // then stays at its working size instead of swinging by a scene's worth between loads.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
  gw::AppOptions options;
  if (auto status = gw::ParseCommandLine(argc, argv, &options)) return *status;
  return gw::RunApp(options);
}
