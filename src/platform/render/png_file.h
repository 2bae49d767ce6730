#pragma once
#include <filesystem>

#include "platform/render/pixel_image.h"

namespace gw {

// Writes the image as a PNG; false (and a log line) when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const PixelImage& image);

}  // namespace gw
