#include "platform/render/png_file.h"

#include "platform/log.h"

// Private to this file, so another user of stb_image_write elsewhere cannot clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace gw {

bool WritePng(const std::filesystem::path& path, const PixelImage& image) {
  int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
  if (!ok) log::Error("cannot write the picture {}", path.string());
  return ok != 0;
}

}  // namespace gw
