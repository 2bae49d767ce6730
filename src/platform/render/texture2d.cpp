/*
 * Builds images in memory, either filled with one colour or computed from a small JSON profile,
 * and shares each loaded one by name while somebody still holds it.
 */
#include "platform/render/texture2d.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/log.h"
#include "platform/scene_loader.h"

namespace gw {

Texture2D::Texture2D(int width, int height, const Color& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_, fill) {}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& name) {
  // Weak pointers let a texture go with its last user; the next Load then reads the file again. A
  // failed load is not remembered, so it is retried on each call.
  static std::map<std::string, std::weak_ptr<Texture2D>> live;
  if (auto existing = live[name].lock()) return existing;
  json doc;
  std::string error;
  if (!SceneLoader::ReadJsonFile(SceneLoader::DataDir() / "textures" / (name + ".json"), &doc, &error)) {
    log::Error("texture '{}': {}", name, error);
    return nullptr;
  }
  if (!doc.is_object() || !doc.value("width", json()).is_number_integer() ||
      !doc.value("height", json()).is_number_integer()) {
    log::Error("texture '{}': needs whole numbers \"width\" and \"height\"", name);
    return nullptr;
  }
  int w = doc["width"], h = doc["height"];
  if (w < 1 || h < 1 || w > 1024 || h > 1024) {
    log::Error("texture '{}': size {}x{} is out of 1..1024", name, w, h);
    return nullptr;
  }
  // Stopping at 0.999 keeps the divisor 1 - inner above zero.
  float inner = Clamp(doc.value("inner", 0.0f), 0, 0.999f);
  auto tex = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance from the middle in units of the half size, so the rim touches the edges.
      float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
      // With width and height 9 and inner 0.35, the middle pixel has radius 0, so t is 0 and alpha
      // 1; a corner has radius 1.26, so t is 1 and alpha 0. At t = 0.5 the smooth curve gives
      // alpha 0.5.
      float t = Clamp((std::sqrt(u * u + v * v) - inner) / (1 - inner), 0, 1);
      tex->SetPixel(x, y, Color(1, 1, 1, 1 - t * t * (3 - 2 * t)));
    }
  tex->name = name;
  live[name] = tex;
  return tex;
}

}  // namespace gw
