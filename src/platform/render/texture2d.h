#pragma once
// An image the game reads pixel by pixel (brushes, masks). Scene files name one; its pixels come
// from data/textures/<name>.json, a round profile of the given size:
//   {"width": 9, "height": 9, "inner": 0.35}
// full alpha out to `inner` of the radius, falling smoothly to none at the rim; white.
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace gw {

class Texture2D {
 public:
  Texture2D(int width, int height, const Color& fill = Color(1, 1, 1, 1));

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  // Every pixel, row by row from the bottom row: width × height entries.
  const std::vector<Color>& GetPixels() const { return pixels_; }
  void SetPixel(int x, int y, const Color& c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }

  // Loaded once per name and shared; null (with a logged error) when missing or malformed.
  static std::shared_ptr<Texture2D> Load(const std::string& name);

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

}  // namespace gw
