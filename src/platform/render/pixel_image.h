#pragma once
#include <cstdint>
#include <vector>

namespace gw {

// 8-bit RGBA pixels, rows from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace gw
