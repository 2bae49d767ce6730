#pragma once
#include <filesystem>

#include "platform/render/pixel_image.h"

namespace gw::test {

// Reads a PNG file as RGBA; an empty image when it cannot be read.
PixelImage ReadPng(const std::filesystem::path& path);

}  // namespace gw::test
