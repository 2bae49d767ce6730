#include "platform/render/gpu_cache.h"

#include "platform/render/procedural_texture.h"

#include <algorithm>
#include <vector>

namespace gw {

namespace {
// Each level is the one above averaged over 2 x 2 texels. Made here rather than with
// glGenerateMipmap, which makes the software renderer build a blit program first: on the first
// frame that took longer than everything else it draws.
void UploadSmallerLevels(int w, int h, const uint8_t* rgba) {
  std::vector<uint8_t> above(rgba, rgba + static_cast<size_t>(w) * h * 4), level;
  for (int l = 1; w > 1 || h > 1; ++l) {
    const int lw = std::max(1, w / 2), lh = std::max(1, h / 2);
    level.assign(static_cast<size_t>(lw) * lh * 4, 0);
    for (int y = 0; y < lh; ++y)
      for (int x = 0; x < lw; ++x)
        for (int c = 0; c < 4; ++c) {
          const int x0 = 2 * x, x1 = std::min(2 * x + 1, w - 1), y0 = 2 * y, y1 = std::min(2 * y + 1, h - 1);
          auto at = [&](int px, int py) { return above[(static_cast<size_t>(py) * w + px) * 4 + c]; };
          level[(static_cast<size_t>(y) * lw + x) * 4 + c] =
              static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
    glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    above.swap(level);
    w = lw;
    h = lh;
  }
}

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
  if (tiled) UploadSmallerLevels(w, h, rgba);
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
