#pragma once
// The GPU copies of meshes and named textures, made on first use and kept while their source
// lives. Owned by the renderer, so every GL object goes before the context does.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/mesh_data.h"
#include "platform/render/gpu_mesh.h"

namespace gw {

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& Mesh(const std::shared_ptr<MeshData>& mesh);
  // A procedural texture by name; "" (or an unknown name) gives plain white.
  GLuint Texture(const std::string& name);
  GLuint white() const { return white_; }
  // Forgets meshes whose source is gone.
  void Prune();

 private:
  struct MeshEntry {
    std::weak_ptr<MeshData> source;
    std::unique_ptr<GpuMesh> gpu;
  };
  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::map<std::string, GLuint> textures_;
  GLuint white_ = 0;
};

}  // namespace gw
