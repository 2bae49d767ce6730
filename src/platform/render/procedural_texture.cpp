#include "platform/render/procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gw {

namespace {

// The pattern periods and noise cell counts below divide this size; a size they do not divide
// would show seams between tiles.
constexpr int kSize = 64;

using Shade = float (*)(int x, int y);

PixelImage Make(Shade shade) {
  PixelImage img;
  img.width = img.height = kSize;
  img.rgba.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      auto g = static_cast<uint8_t>(std::lround(255 * shade(x, y)));
      uint8_t* p = &img.rgba[(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = g;
      p[3] = 255;
    }
  return img;
}

// Value noise that wraps at the texture's edge, so the pattern tiles.
float Lattice(int x, int y, int period) {
  // The remainder of a negative number is negative in C++, so the period is added and the
  // remainder taken again: -1 with period 4 becomes 3.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  // Unsigned arithmetic wraps by definition, so the hash gives the same pattern on every run. The
  // low 16 bits become a value from 0 to 1 inclusive.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float ValueNoise(float x, float y, int period) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Eases the blend so its slope is zero at lattice points, which hides creases along the cells:
  // 0.25 becomes about 0.16.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = Lattice(x0, y0, period), b = Lattice(x0 + 1, y0, period);
  float c = Lattice(x0, y0 + 1, period), d = Lattice(x0 + 1, y0 + 1, period);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Each pattern is drawn the first time it is asked for: a scene names a handful of them.
const std::map<std::string, Shade>& Patterns() {
  static const std::map<std::string, Shade> all = {
      {"checker", [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 1.0f : 0.7f; }},
      {"stripes", [](int, int y) { return (y / 8) % 2 ? 1.0f : 0.55f; }},
      {"noise", [](int x, int y) {
         float n = 0, amplitude = 0.5f;
         for (int octave = 0, cells = 4; octave < 4; ++octave, cells *= 2, amplitude *= 0.5f)
           n += amplitude * ValueNoise(static_cast<float>(x * cells) / kSize, static_cast<float>(y * cells) / kSize, cells);
         return 0.72f + 0.28f * n;
       }},
      {"clouds", [](int x, int y) {
         float n = 0, amplitude = 0.5f;
         for (int octave = 0, cells = 4; octave < 4; ++octave, cells *= 2, amplitude *= 0.5f)
           n += amplitude * ValueNoise(static_cast<float>(x * cells) / kSize, static_cast<float>(y * cells) / kSize, cells);
         return std::clamp((n - 0.15f) / 0.7f, 0.0f, 1.0f);
       }},
      // Diagonal warning stripes, light and dark in equal bands.
      {"hazard", [](int x, int y) { return ((x + y) / 16) % 2 ? 1.0f : 0.22f; }},
      // A steel panel: a seam round the edge, a rivet in each corner, a faint brushed grain.
      {"metal_panel", [](int x, int y) {
         bool seam = x < 2 || y < 2;
         int cx = x < kSize / 2 ? 6 : kSize - 7, cy = y < kSize / 2 ? 6 : kSize - 7;
         bool rivet = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 4;
         float grain = 0.93f + 0.07f * Lattice(0, y, kSize);
         return seam ? 0.6f : rivet ? 1.0f : grain * 0.9f;
       }},
      // Loose stones: light and dark speckles over a mid tone.
      {"gravel", [](int x, int y) {
         float n = ValueNoise(x / 4.0f, y / 4.0f, kSize / 4);
         float grain = Lattice(x, y, kSize);
         return std::clamp(0.55f + 0.35f * (n - 0.5f) + (grain > 0.85f ? 0.3f : grain < 0.12f ? -0.25f : 0.0f), 0.0f, 1.0f);
       }},
      // A road: fine grit, a dashed white centre line (along u) and solid edge lines.
      {"asphalt", [](int x, int y) {
         float grit = 0.78f + 0.14f * Lattice(x, y, kSize) + 0.08f * ValueNoise(x / 8.0f, y / 8.0f, kSize / 8);
         bool centre = std::abs(y - kSize / 2) <= 1 && (x % 32) < 18;
         bool edge = y == 2 || y == 3 || y == kSize - 4 || y == kSize - 3;
         return centre || edge ? 1.0f : grit * 0.8f;
       }},
      {"tracks", [](int x, int y) {
         bool edge = x < 4 || x >= kSize - 4;
         bool cleat = (y % 16) < 6;
         return edge ? 0.45f : (cleat ? 1.0f : 0.35f);
       }},
  };
  return all;
}

}  // namespace

bool ProceduralTexture::Has(const std::string& name) { return Patterns().count(name) > 0; }

const PixelImage* ProceduralTexture::Get(const std::string& name) {
  static std::map<std::string, PixelImage> drawn;
  if (auto it = drawn.find(name); it != drawn.end()) return &it->second;
  auto pattern = Patterns().find(name);
  if (pattern == Patterns().end()) return nullptr;
  return &drawn.emplace(name, Make(pattern->second)).first->second;
}

}  // namespace gw
