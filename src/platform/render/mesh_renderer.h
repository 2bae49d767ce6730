#pragma once
// Draws a mesh with a material at its object's transform. In scene files the mesh names a
// primitive ("box", "cylinder", "sphere", "plane", "capsule"); code may hand it any MeshData.
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/mesh_data.h"
#include "platform/render/material.h"
#include "platform/render/mesh_codec.h"

namespace gw {

class MeshRenderer : public Behaviour {
 public:
  std::shared_ptr<MeshData> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;

  static void Describe(Reflection<MeshRenderer>& r);
  void OnEnable() override;
  void OnDisable() override;

  // Enabled renderers on active objects, in enabling order.
  static const std::vector<MeshRenderer*>& All();
};

}  // namespace gw
