#include "platform/render/gpu_cache.h"

#include "platform/render/procedural_texture.h"

namespace gw {

namespace {
GLuint Upload(int w, int h, const uint8_t* rgba, bool tiled) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint wrap = tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Bilinear within the nearest mip level: trilinear costs the software renderer dearly, and on
  // these soft patterns the step between levels does not show.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tiled ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  if (tiled) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}
}  // namespace

GpuCache::GpuCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white, false);
}

GpuCache::~GpuCache() {
  meshes_.clear();
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t);
  glDeleteTextures(1, &white_);
}

const GpuMesh& GpuCache::Mesh(const std::shared_ptr<MeshData>& mesh) {
  MeshEntry& e = meshes_[mesh.get()];
  // A new mesh may have been built at the address of one that is gone.
  if (!e.gpu || e.source.expired()) {
    e.source = mesh;
    e.gpu = std::make_unique<GpuMesh>(*mesh);
  }
  return *e.gpu;
}

GLuint GpuCache::Texture(const std::string& name) {
  if (name.empty()) return white_;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  const PixelImage* img = ProceduralTexture::Get(name);
  GLuint t = img ? Upload(img->width, img->height, img->rgba.data(), true) : white_;
  if (img) textures_[name] = t;
  return t;
}

void GpuCache::Prune() {
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace gw
