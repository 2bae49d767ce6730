// Draws the game's icon (an excavator on a building site) and writes it as a PNG. Run by the
// build, so no picture is kept in the repository. Usage: make_icon OUT.png SIZE
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Channels run from 0 to 1; main scales them to bytes.
struct Rgb {
  float r, g, b;
};

// Does not clamp t: 0 gives a, 1 gives b, and callers keep it within that range.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Shapes as signed distances in icon units (0..1 across, y down); negative inside.
float Box(float x, float y, float cx, float cy, float hw, float hh, float round) {
  // The half sizes shrink by the corner radius and the last line adds it back, so rounding never
  // enlarges the box. The radius must not exceed either half size.
  float dx = std::fabs(x - cx) - hw + round, dy = std::fabs(y - cy) - hh + round;
  float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  // Inside, the nearer side decides: at the tile's centre both terms are -0.35, and less the
  // radius 0.12 that gives -0.47.
  return outside + std::min(std::max(dx, dy), 0.0f) - round;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
  // Clamping the projection to the two ends gives the bar round caps. The ends must differ, or
  // this divides by zero.
  float t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - vx * t, py - vy * t) - halfWidth;
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

struct Layer {
  float distance;
  Rgb colour;
};

// The argument pixel is the width of one output pixel in icon units; it makes every soft edge one
// pixel wide at any size.
Rgb Pixel(float x, float y, float pixel, float* alpha) {
  const Rgb skyTop{0.36f, 0.62f, 0.90f}, skyLow{0.72f, 0.86f, 0.97f}, ground{0.55f, 0.40f, 0.25f};
  const Rgb yellow{0.98f, 0.75f, 0.10f}, dark{0.18f, 0.18f, 0.20f}, glass{0.55f, 0.80f, 0.95f};
  const Rgb sun{1.0f, 0.93f, 0.55f};
  float tile = Box(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.12f);
  *alpha = std::clamp(0.5f - tile / pixel, 0.0f, 1.0f);
  // The sky blends down to y = 0.72, so y = 0.36 is an even mix; below that the ground is flat.
  Rgb c = y < 0.72f ? Mix(skyTop, skyLow, y / 0.72f) : ground;
  // Painted in order, later over earlier: the window must follow the cab, and the joint the two
  // arms it covers.
  const Layer layers[] = {
      {Circle(x, y, 0.22f, 0.22f, 0.08f), sun},
      {Box(x, y, 0.40f, 0.80f, 0.26f, 0.06f, 0.06f), dark},           // track
      {Box(x, y, 0.38f, 0.66f, 0.22f, 0.07f, 0.02f), yellow},         // body
      {Box(x, y, 0.30f, 0.51f, 0.09f, 0.10f, 0.02f), yellow},         // cab
      {Box(x, y, 0.31f, 0.50f, 0.06f, 0.06f, 0.01f), glass},          // window
      {Segment(x, y, 0.52f, 0.60f, 0.68f, 0.34f, 0.035f), yellow},    // boom
      {Segment(x, y, 0.68f, 0.34f, 0.82f, 0.58f, 0.028f), yellow},    // stick
      {Box(x, y, 0.83f, 0.66f, 0.06f, 0.05f, 0.015f), dark},          // bucket
      {Circle(x, y, 0.68f, 0.34f, 0.02f), dark},                      // joint
  };
  // An edge through the pixel's centre mixes half; half a pixel inside covers fully, half a pixel
  // outside leaves the colour alone.
  for (const Layer& l : layers) c = Mix(c, l.colour, std::clamp(0.5f - l.distance / pixel, 0.0f, 1.0f));
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUT.png SIZE\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  // Text that is not a number reads as 0 and is refused here too.
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "size must be 16..1024\n");
    return 2;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const float pixel = 1.0f / static_cast<float>(size);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      float alpha = 0;
      // Samples pixel centres: at size 16 the first lies at 0.5 / 16 = 0.03125.
      Rgb c = Pixel((i + 0.5f) * pixel, (j + 0.5f) * pixel, pixel, &alpha);
      uint8_t* p = &rgba[(static_cast<size_t>(j) * size + i) * 4];
      // Rounds to nearest, so 0.5 becomes 128. Colour is not multiplied by alpha, as PNG expects.
      p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  // The last argument is the bytes per row; a zero result means failure, reported as exit code 1,
  // while bad arguments give 2.
  if (!stbi_write_png(argv[1], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
