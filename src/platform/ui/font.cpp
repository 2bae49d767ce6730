/*
 * Loads the two typefaces from fixed system paths and turns characters into textured quads. Get
 * makes each face once; the metrics, Advance and Glyph then all round their size through PixelKey,
 * so measuring and drawing agree. AtlasFor packs the glyphs of one size in memory, and Glyph
 * uploads that atlas when it first has something visible to draw.
 */
#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace gw {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Printable ASCII and the printable half of Latin-1.
constexpr int kRangeStart[2] = {32, 160};
constexpr int kRangeCount[2] = {95, 96};

// Nearby sizes share one atlas: 17.6 and 18.2 both give 18. Anything above 256 is rasterised at
// 256.
int PixelKey(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256); }

std::unique_ptr<Font>& Slot(bool bold) {
  static std::unique_ptr<Font> faces[2];
  return faces[bold ? 1 : 0];
}
}  // namespace

struct Font::Atlas {
  int width = 0, height = 0;
  // Kept after the upload, because ForgetTextures makes Glyph upload the same pixels again.
  std::vector<uint8_t> pixels;
  stbtt_packedchar chars[2][96];
  gfx::TextureId texture = 0;
  bool uploaded = false;

  const stbtt_packedchar* Find(char32_t c, int* index, int* range) const {
    for (int r = 0; r < 2; ++r)
      if (c >= static_cast<char32_t>(kRangeStart[r]) && c < static_cast<char32_t>(kRangeStart[r] + kRangeCount[r])) {
        *range = r;
        *index = static_cast<int>(c) - kRangeStart[r];
        return &chars[r][*index];
      }
    *range = 0;
    *index = '?' - kRangeStart[0];
    return &chars[0][*index];
  }
};

Font* Font::Get(bool bold) {
  static bool failed[2] = {false, false};
  std::unique_ptr<Font>& slot = Slot(bold);
  // A failed load is remembered too, so the file is not read and the error not logged again on
  // each call.
  if (slot || failed[bold ? 1 : 0]) return slot.get();
  const char* file = bold ? kBold : kRegular;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::unique_ptr<Font> font(new Font(std::move(data)));
  if (!font->info_) {
    failed[bold ? 1 : 0] = true;
    log::Error("cannot read the UI font {}; texts are not drawn", file);
    return nullptr;
  }
  slot = std::move(font);
  return slot.get();
}

void Font::ForgetTextures() {
  for (bool bold : {false, true})
    if (Font* f = Slot(bold).get())
      for (auto& [size, atlas] : f->atlases_) atlas->uploaded = false;
}

// The stb font info keeps pointing into data_, so data_ must stay unchanged for as long as info_
// is in use. An empty or unusable file leaves info_ null, which Get checks.
Font::Font(std::vector<unsigned char> data) : data_(std::move(data)) {
  auto info = std::make_unique<stbtt_fontinfo>();
  if (!data_.empty() && stbtt_InitFont(info.get(), data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    info_ = std::move(info);
}

// Defined here because the header only declares Atlas and stbtt_fontinfo, and the unique_ptrs need
// the full types to delete them.
Font::~Font() = default;

float Font::Scale(float pixelSize) const {
  return stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(PixelKey(pixelSize)));
}

float Font::LineHeight(float pixelSize) {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  // Descent is negative below the baseline, so subtracting it adds to the height.
  return (ascent - descent + gap) * Scale(pixelSize);
}

float Font::Ascent(float pixelSize) {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  return ascent * Scale(pixelSize);
}

Font::Atlas& Font::AtlasFor(float pixelSize) {
  int key = PixelKey(pixelSize);
  auto& slot = atlases_[key];
  if (slot) return *slot;
  slot = std::make_unique<Atlas>();
  Atlas& a = *slot;
  // Start small and double until every glyph fits.
  for (int side = 128;; side *= 2) {
    a.width = a.height = side;
    a.pixels.assign(static_cast<size_t>(side) * side, 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, a.pixels.data(), side, side, 0, 1, nullptr);
    stbtt_pack_range ranges[2];
    for (int r = 0; r < 2; ++r) {
      ranges[r] = {};
      // STBTT_POINT_SIZE makes stb read the size as an em size, matching the mapping in Scale.
      ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(key));
      ranges[r].first_unicode_codepoint_in_range = kRangeStart[r];
      ranges[r].num_chars = kRangeCount[r];
      ranges[r].chardata_for_range = a.chars[r];
    }
    bool packed = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&pack);
    if (packed || side >= 4096) break;
  }
  return a;
}

float Font::Advance(char32_t c, float pixelSize) {
  int index = 0, range = 0;
  return AtlasFor(pixelSize).Find(c, &index, &range)->xadvance;
}

bool Font::Glyph(char32_t c, float pixelSize, float* penX, float baseline, gfx::Quad2D* quad) {
  Atlas& a = AtlasFor(pixelSize);
  int index = 0, range = 0;
  const stbtt_packedchar* pc = a.Find(c, &index, &range);
  float y = baseline;
  stbtt_aligned_quad q;
  stbtt_GetPackedQuad(a.chars[range], a.width, a.height, index, penX, &y, &q, 0);
  // The pen has already moved by now, so a space still advances the text.
  if (pc->x1 <= pc->x0 || pc->y1 <= pc->y0) return false;
  // Uploading here rather than in AtlasFor lets text be measured without creating a texture.
  if (!a.uploaded) {
    a.texture = gfx::Overlay::CreateTexture(a.width, a.height, a.pixels.data(), true);
    a.uploaded = true;
  }
  quad->x = q.x0;
  quad->y = q.y0;
  quad->w = q.x1 - q.x0;
  quad->h = q.y1 - q.y0;
  quad->texture = a.texture;
  quad->u0 = q.s0;
  quad->v0 = q.t0;
  quad->u1 = q.s1;
  quad->v1 = q.t1;
  return true;
}

}  // namespace gw
