#pragma once
// Builds object trees from scene and prefab files (JSON). A file is either taken whole or refused
// with one message naming the file, the object path and the field; a refused file leaves nothing.
//
//   {"objects": [ {"name": "Gate", "tag": "finish", "layer": 0, "active": true,
//                  "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 2, 1],
//                  "components": [ {"type": "BoxCollider", "isTrigger": true} ],
//                  "children": [ ... ] },
//                { "prefab": "dumper_truck", "name": "Truck", "position": [0, 0, 0],
//                  "overrides": { "Bed/Bar": { "active": false, "Animator": { "enabled": false } } } },
//                { "name": "Wall", "prefab": "brick", "repeat": { "count": [10, 4, 1], "spacing": [0.5, 0.25, 0.25] } },
//                { "name": "Cones", "prefab": "cone", "repeat": { "along": [[0, 0, 0], [0, 0, 25]], "at": [0.33, 0.66], "sides": [6, -6] } },
//                { "name": "Trees", "prefab": "tree", "repeat": { "circle": [0, 0, 60], "radius": [84, 100], "count": 14, "from": 17 } },
//                { "name": "Start1", "prefab": "level01", "part": "Start" },
//                { "prefab": "level03", "onlyWhen": {"PlayLevelNumber": 3} } ] }
//
// A prefab is looked for in prefabs/, then in levels/. "part" builds only the named child of the
// prefab's root. "onlyWhen" builds an object's contents only while each saved key holds its
// value; otherwise it stands empty and inactive, and references into it read as empty.
//
// References: "/A/B" from the scene root, "B/C" from the root of the file (a prefab's own root),
// "^" the root of the file, "." the object itself, "./C" below it, "path:Type" a component, "prefab:name" a prefab template.
#include <filesystem>
#include <string>

#include "platform/engine.h"

namespace gw {

class SceneLoader {
 public:
  static void SetDataDir(const std::filesystem::path& dir);
  static const std::filesystem::path& DataDir();

  // Builds and wakes the objects of a scene document. Returns false and sets `error` on refusal.
  static bool Load(const json& doc, const std::string& label, std::string* error);
  static bool LoadFile(const std::filesystem::path& file, std::string* error);

  // Builds a scene document inactive, for the scene manager to wake after the old scene is gone.
  // Returns the holder whose children are the new scene's roots, or null with `error` set.
  static GameObject* BuildInactive(const json& doc, const std::string& label, std::string* error);
  static void Wake(GameObject* holder);

  // The hidden template of a prefab (loaded once per scene), for Instantiate.
  static GameObject* PrefabTemplate(const std::string& name, std::string* error = nullptr);
  static bool ReadJsonFile(const std::filesystem::path& file, json* out, std::string* error);
};

}  // namespace gw
