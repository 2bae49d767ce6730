// Scene, prefab and level files: any document is either built whole or refused with one message
// naming the file, the object path and the field, and a refusal leaves no object behind.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gw;
  fuzz::Quiet();
  json doc = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) return 0;
  // A prefab or level file holds one "object"; build it the way a scene holding it would.
  if (doc.is_object() && doc.contains("object")) doc = json{{"objects", json::array({doc["object"]})}};
  Engine engine;
  std::string error;
  GameObject* holder = SceneLoader::BuildInactive(doc, "fuzz.json", &error);
  if (!holder) {
    if (error.rfind("fuzz.json", 0) != 0 && error.find(".json") == std::string::npos)
      fuzz::Broken("a refusal names its file: " + error);
    if (!engine.objects().empty()) fuzz::Broken("a refused file left objects behind: " + error);
  }
  return 0;
}
