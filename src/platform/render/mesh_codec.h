#pragma once
// A mesh field in a scene file names a primitive ("box", "sphere" ...). Copies share the mesh,
// so an object with a mesh built in code keeps it when instantiated.
#include <memory>

#include "platform/mesh_data.h"
#include "platform/reflection.h"
#include "platform/render/primitives.h"

namespace gw {

template <>
struct Codec<std::shared_ptr<MeshData>> {
  static void Read(std::shared_ptr<MeshData>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a primitive name, got " + j.dump());
    v = Primitives::Get(j.get<std::string>());
    if (!v) ctx.Fail("no primitive mesh named " + j.dump() + " (box, sphere, cylinder, capsule, plane)");
  }
  static json Write(const std::shared_ptr<MeshData>& v) {
    if (!v) return nullptr;
    std::string name = Primitives::NameOf(v.get());
    return name.empty() ? json("mesh of " + std::to_string(v->vertices.size()) + " vertices") : json(name);
  }
  static void Copy(const std::shared_ptr<MeshData>& s, std::shared_ptr<MeshData>& d, const CloneMap&) { d = s; }
};

}  // namespace gw
