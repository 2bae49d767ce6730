// The script interface: any text parses into commands and one error per bad line, and every
// parsed command runs against a world without the objects it names, reporting what is unknown.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fuzz_support.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gw;
  fuzz::Quiet();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  std::vector<ScriptCommand> commands = ScriptRunner::Parse(text, &errors);
  Engine engine;
  std::ostringstream out;
  ScriptRunner runner(commands, out);
  for (const ScriptCommand& c : commands) runner.Run(c);
  return 0;
}
