/*
 * Turns sprites and UTF-8 text into quads for gfx::Overlay. A sprite goes out as one quad or as
 * nine slices; text is decoded to code points, wrapped into lines and sent glyph by glyph.
 * MeasureText and DrawText share Decode, Wrap and Width, so text breaks the same way in both when
 * the style and width are equal.
 */
#include "platform/ui/ui_draw.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/overlay.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite.h"

namespace gw {

namespace {

void Submit(float x, float y, float w, float h, const Color& c, gfx::TextureId tex, float u0, float v0, float u1,
            float v1, float turnDegrees = 0) {
  // Slices that shrink to nothing end here, so DrawSprite need not check for them.
  if (w <= 0 || h <= 0) return;
  gfx::Quad2D q;
  q.x = x;
  q.y = y;
  q.w = w;
  q.h = h;
  q.color = c;
  q.texture = tex;
  q.u0 = u0;
  q.v0 = v0;
  q.u1 = u1;
  q.v1 = v1;
  q.rotationDegrees = turnDegrees;
  gfx::Overlay::Submit(q);
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many bytes follow; -1 marks one that cannot start a
    // sequence. Such a byte, or a sequence cut off by the end of the string, becomes '?' and
    // decoding resumes one byte later.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits and each further byte adds six: 0xC3 0xA9 gives
    // 3, then 3 * 64 + 41 = 233.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

float Width(Font& f, const std::u32string& s, size_t from, size_t to, float px) {
  float w = 0;
  for (size_t i = from; i < to; ++i) w += f.Advance(s[i], px);
  return w;
}

// Greedy word wrap: a line breaks at its last space before it gets too wide; a word wider than
// the whole line is broken where it overflows.
std::vector<std::u32string> Wrap(Font& f, const std::u32string& text, float px, float maxWidth) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    size_t lineStart = start;
    float width = 0;
    size_t lastSpace = std::u32string::npos;
    for (size_t i = start; i < end; ++i) {
      float w = f.Advance(text[i], px);
      if (text[i] != U' ' && width + w > maxWidth && i > lineStart) {
        // With glyphs 10 wide and maxWidth 50, "abc def" overflows at 'e': the cut falls on the
        // space, "abc" is stored, and the new line starts at 'd' with width 10 before 'e' is
        // added. The space at the cut is dropped. With no space to cut at, the line ends just
        // before the current glyph.
        size_t cut = (lastSpace != std::u32string::npos && lastSpace > lineStart) ? lastSpace : i;
        lines.push_back(text.substr(lineStart, cut - lineStart));
        lineStart = cut == lastSpace ? cut + 1 : cut;
        lastSpace = std::u32string::npos;
        width = Width(f, text, lineStart, i, px);
      }
      if (text[i] == U' ') lastSpace = i;
      width += w;
    }
    // Runs even for an empty stretch, so a trailing '\n' adds an empty line that counts towards
    // the height.
    lines.push_back(text.substr(lineStart, end - lineStart));
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

void DrawSprite(const ScreenRect& r, float scale, Sprite* sprite, const Color& color, float turnDegrees) {
  if (color.a <= 0) return;
  gfx::TextureId tex = sprite ? sprite->texture() : 0;
  // A null sprite has tex 0, so testing that first keeps `sprite->border` from being read through
  // null.
  if (tex == 0 || sprite->border <= 0 || turnDegrees != 0) {
    Submit(r.x, r.y, r.w, r.h, color, tex, 0, 0, 1, 1, turnDegrees);
    return;
  }
  // Corners are capped at half the rect so that opposite ones never overlap: a border of 16 at
  // scale 2 wants 32 pixels, but a rect 40 high allows 20 and leaves the middle row empty. The
  // texture coordinates in `ub` stay uncapped, so the whole corner is squeezed in.
  float b = std::min({sprite->border * scale, r.w / 2, r.h / 2});
  float ub = sprite->border / sprite->size;
  const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
  const float ys[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h};
  const float us[4] = {0, ub, 1 - ub, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      Submit(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row], color, tex, us[col], us[row], us[col + 1],
             us[row + 1]);
}

void DrawText(const ScreenRect& r, const std::string& utf8, const TextStyle& style) {
  Font* font = Font::Get(style.bold);
  if (!font || utf8.empty() || style.color.a <= 0 || style.pixelSize < 1) return;
  std::vector<std::u32string> lines = Wrap(*font, Decode(utf8), style.pixelSize, r.w);
  float lineHeight = font->LineHeight(style.pixelSize);
  float blockHeight = lineHeight * lines.size();
  // Depends on the declaration order of TextAnchor: MiddleRight is 5, which gives column 2 and row
  // 1.
  int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
  int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
  float top = row == 0 ? r.y : row == 1 ? r.y + (r.h - blockHeight) / 2 : r.y + r.h - blockHeight;
  float baseline = top + font->Ascent(style.pixelSize);
  for (const std::u32string& line : lines) {
    float width = Width(*font, line, 0, line.size(), style.pixelSize);
    float pen = column == 0 ? r.x : column == 1 ? r.x + (r.w - width) / 2 : r.x + r.w - width;
    for (char32_t c : line) {
      gfx::Quad2D q;
      if (!font->Glyph(c, style.pixelSize, &pen, baseline, &q)) continue;
      q.color = style.color;
      gfx::Overlay::Submit(q);
    }
    baseline += lineHeight;
  }
}

Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
  Font* font = Font::Get(style.bold);
  if (!font || utf8.empty()) return {0, 0};
  std::vector<std::u32string> lines = Wrap(*font, Decode(utf8), style.pixelSize, maxWidth);
  float width = 0;
  for (const std::u32string& line : lines) width = std::max(width, Width(*font, line, 0, line.size(), style.pixelSize));
  return {width, font->LineHeight(style.pixelSize) * lines.size()};
}

}  // namespace gw
