#pragma once
// The UI's typefaces (DejaVu Sans, regular and bold), rasterised per pixel size into glyph atlases
// on first use. Covers Latin-1; other characters draw as '?'.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/overlay.h"

struct stbtt_fontinfo;

namespace gw {

class Font {
 public:
  // Null when the font file cannot be read (logged once).
  static Font* Get(bool bold);
  // Drops every uploaded atlas so the next paint uploads again (a new renderer took over).
  static void ForgetTextures();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // At an em size in pixels.
  float LineHeight(float pixelSize);
  float Ascent(float pixelSize);
  float Advance(char32_t c, float pixelSize);
  // The quad of one glyph with its pen on the baseline at (*penX, baseline); moves the pen on.
  // False for glyphs with nothing to draw (spaces).
  bool Glyph(char32_t c, float pixelSize, float* penX, float baseline, gfx::Quad2D* quad);

 private:
  struct Atlas;
  explicit Font(std::vector<unsigned char> data);
  Atlas& AtlasFor(float pixelSize);
  float Scale(float pixelSize) const;

  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace gw
