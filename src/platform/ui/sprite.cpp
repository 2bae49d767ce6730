/*
 * Keeps one shared sprite per name and builds its image in stages: Load only finds the shape,
 * pixels() rasterises it, and texture() uploads the result. Each stage's result is kept for later
 * calls.
 */
#include "platform/ui/sprite.h"

#include <map>

#include "platform/log.h"
#include "platform/ui/sprite_shapes.h"

namespace gw {

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Loaded() {
  static std::map<std::string, std::shared_ptr<Sprite>> sprites;
  return sprites;
}

std::vector<uint8_t> Rasterise(const SpriteShape& shape) {
  std::vector<uint8_t> out(static_cast<size_t>(shape.size) * shape.size);
  float texel = 2.0f / shape.size;
  for (int row = 0; row < shape.size; ++row)
    for (int col = 0; col < shape.size; ++col) {
      // Samples texel centres: at size 4, texel is 0.5 and the columns fall at -0.75, -0.25, 0.25
      // and 0.75.
      Vector2 p{(col + 0.5f) * texel - 1, (row + 0.5f) * texel - 1};
      // Adding 0.5 rounds to nearest; coverage above 1 would not fit the byte.
      out[static_cast<size_t>(row) * shape.size + col] = static_cast<uint8_t>(shape.coverage(p, texel) * 255 + 0.5f);
    }
  return out;
}
}  // namespace

const std::vector<uint8_t>& Sprite::pixels() {
  if (shape_ && pixels_.empty()) pixels_ = Rasterise(*shape_);
  return pixels_;
}

gfx::TextureId Sprite::texture() {
  if (size == 0) return 0;
  if (!uploaded_) {
    texture_ = gfx::Overlay::CreateTexture(size, size, pixels().data(), true);
    uploaded_ = true;
  }
  return texture_;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  if (name != "white") {
    const SpriteShape* shape = FindSpriteShape(name);
    if (!shape) {
      std::string known = "white";
      for (const std::string& n : SpriteShapeNames()) known += ", " + n;
      log::Warn("no sprite named '{}'; the sprites are {}", name, known);
      return nullptr;
    }
    sprite->size = shape->size;
    sprite->border = shape->border;
    sprite->shape_ = shape;
  }
  // Only successes are stored, so an unknown name is searched and warned about again on each call.
  loaded[name] = sprite;
  return sprite;
}

void Sprite::ForgetTextures() {
  // The pixels stay, so uploading again needs no new rasterising.
  for (auto& [name, sprite] : Loaded()) sprite->uploaded_ = false;
}

}  // namespace gw
