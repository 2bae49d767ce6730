/*
 * Holds the test program's PNG decoder: the stb_image code is compiled into this file with static
 * linkage, and its warnings are silenced for that include only.
 */
#include "png_read.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace gw::test {

PixelImage ReadPng(const std::filesystem::path& path) {
  PixelImage img;
  int channels = 0;
  // The final 4 forces RGBA whatever the file stores.
  unsigned char* data = stbi_load(path.string().c_str(), &img.width, &img.height, &channels, 4);
  if (!data) return {};
  img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace gw::test
