// Groundwork: the command line, then the game.
#include "app/app.h"

int main(int argc, char** argv) {
  gw::AppOptions options;
  if (auto status = gw::ParseCommandLine(argc, argv, &options)) return *status;
  return gw::RunApp(options);
}
