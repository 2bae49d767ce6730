// The controls file: any document is taken or refused as a whole with a message naming the file
// and the entry; a refused file leaves the map as it was.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/input/controls_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gw;
  fuzz::Quiet();
  static const ControlsMap defaults = ControlsMap::Load(ControlsMap::DefaultFile(), "");
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false, true);
  if (doc.is_discarded()) return 0;
  ControlsMap map = defaults;
  try {
    map.Apply(doc, "controls.json");
  } catch (const ControlsError& e) {
    if (std::string(e.what()).find("controls.json") == std::string::npos)
      fuzz::Broken(std::string("a refusal names its file: ") + e.what());
    if (map.Describe() != defaults.Describe() || map.deadZone != defaults.deadZone ||
        map.lookSpeed != defaults.lookSpeed || map.scrollSpeed != defaults.scrollSpeed)
      fuzz::Broken("a refused file changed the map");
  }
  map.Describe();
  return 0;
}
