/*
 * Describes the built-in sprites as functions from a point in a square, -1 to 1 with y downwards,
 * to a coverage from 0 to 1. The helpers at the top give signed distances, which std::min joins
 * and Subtract cuts, before Fill turns the result into coverage. The kShapes table ties each
 * function to a name, a texel size and a border, and the two functions at the end look things up
 * in it.
 */
#include "platform/ui/sprite_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace gw {

namespace {

// Shapes are signed distances (negative inside) in the units of the unit square; coverage turns
// a distance into an anti-aliased edge one texel wide.
float Fill(float distance, float texel) { return std::clamp(0.5f - distance / texel, 0.0f, 1.0f); }

float Circle(Vector2 p, float r) { return glm::length(p) - r; }

// `half` includes the rounded corners: the box is shrunk by the radius and the distance then
// reduced by it. With half {0.2, 0.14} and radius 0.04, the point {0.2, 0} gives q = {0.04, -0.1}
// and a distance of 0, exactly on the edge.
float Box(Vector2 p, Vector2 half, float radius) {
  Vector2 q = glm::abs(p) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  Vector2 ab = b - a;
  // Clamping t to the two ends gives the line round caps. The ends must differ, or this divides
  // zero by zero.
  float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - halfWidth;
}

template <size_t N>
float Polygon(Vector2 p, const std::array<Vector2, N>& v) {
  // d stays a squared distance until the return, which saves a root per edge.
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is covered too.
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    Vector2 e = v[j] - v[i];
    Vector2 w = p - v[i];
    Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Counts the edges crossed by a ray going right from p; an odd count means inside, for either
    // winding and for concave outlines such as the star. The first test also skips horizontal
    // edges, which would make the division fail.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -std::sqrt(d) : std::sqrt(d);
}

// A ring band between two angles (degrees, clockwise on screen from +x).
float Arc(Vector2 p, float radius, float halfWidth, float fromDeg, float toDeg) {
  float a = std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float>;
  // atan2 gives -180 to 180, while the limits are compared on a 0 to 360 scale. A band therefore
  // cannot run across 0 degrees.
  if (a < 0) a += 360;
  if (a >= fromDeg && a <= toDeg) return std::abs(glm::length(p) - radius) - halfWidth;
  // Beyond the band's angles the nearest part is one of its ends, each treated as a round cap.
  auto end = [&](float deg) {
    float r = deg * std::numbers::pi_v<float> / 180.0f;
    return glm::length(p - Vector2(std::cos(r), std::sin(r)) * radius) - halfWidth;
  };
  return std::min(end(fromDeg), end(toDeg));
}

// Keeps what is inside a and outside b, since negating a distance swaps inside and outside.
float Subtract(float a, float b) { return std::max(a, -b); }

// The point a shape drawn pointing right is sampled at, to draw it turned by quarter turns
// clockwise on screen.
Vector2 Turn(Vector2 p, int quarterTurns) {
  // For one turn, the screen point {0, 0.75} samples {0.75, 0}, which is the right arrow's tip, so
  // the arrow points down.
  for (int i = 0; i < quarterTurns; ++i) p = {p.y, -p.x};
  return p;
}

float ArrowRight(Vector2 p, float t) {
  // Adding 0.04 to the distance pulls the whole outline in by that much.
  return Fill(Polygon(p, std::array<Vector2, 3>{{{-0.55f, -0.8f}, {0.75f, 0}, {-0.55f, 0.8f}}}) + 0.04f, t);
}

float Star(Vector2 p, float t) {
  std::array<Vector2, 10> v;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, as -90 degrees is up when y grows downwards. Steps of 36 degrees
    // alternate between the outer radius 0.95 and the inner 0.4.
    float a = (-90.0f + 36.0f * i) * std::numbers::pi_v<float> / 180.0f;
    float r = i % 2 == 0 ? 0.95f : 0.4f;
    v[i] = {std::cos(a) * r, std::sin(a) * r + 0.05f};
  }
  return Fill(Polygon(p, v), t);
}

float Gear(Vector2 p, float t) {
  float d = Circle(p, 0.62f);
  for (int i = 0; i < 8; ++i) {
    float a = i * std::numbers::pi_v<float> / 4;
    // Turning the point back by a lets one tooth on the x axis serve for all eight. The teeth
    // start at 0.55, inside the 0.62 disc, so no gap shows.
    Vector2 q{std::cos(a) * p.x + std::sin(a) * p.y, -std::sin(a) * p.x + std::cos(a) * p.y};
    d = std::min(d, Box(q - Vector2(0.75f, 0), {0.2f, 0.14f}, 0.04f));
  }
  return Fill(Subtract(d, Circle(p, 0.26f)), t);
}

// A wall of four courses of bricks, each course set half a brick along from the one below.
float Bricks(Vector2 p, float t) {
  const float course = 0.375f, brick = 0.6f, joint = 0.04f;
  const float fromTop = p.y + 0.75f;
  const float row = std::floor(fromTop / course);
  const float alongCourse = fromTop - row * course;
  // Distance to the nearer edge of the course, which is where the mortar lies.
  const float bed = std::min(alongCourse, course - alongCourse);
  const float shifted = p.x + 0.9f + (static_cast<int>(row) % 2 == 0 ? 0.0f : brick / 2);
  // Subtracting the floored multiple keeps the remainder from 0 to brick even where shifted is
  // negative, left of the wall.
  const float alongBrick = shifted - std::floor(shifted / brick) * brick;
  const float head = std::min(alongBrick, brick - alongBrick);
  // The joint distance is negative within 0.04 of a brick's edge, so the mortar lines are cut 0.08
  // wide.
  return Fill(Subtract(Box(p, {0.9f, 0.75f}, 0.04f), std::min(bed, head) - joint), t);
}

// A tyre seen from the side: treaded rim, the rim's hole and the hub.
float Tyre(Vector2 p, float t) {
  float d = Subtract(Circle(p, 0.92f), Circle(p, 0.44f));
  for (int i = 0; i < 12; ++i) {
    float a = i * std::numbers::pi_v<float> / 6;
    Vector2 q{std::cos(a) * p.x + std::sin(a) * p.y, -std::sin(a) * p.x + std::cos(a) * p.y};
    // Each notch starts at radius 0.84 and runs past the rim at 0.92, so it cuts the tread open to
    // the outside.
    d = Subtract(d, Box(q - Vector2(0.94f, 0), {0.1f, 0.07f}, 0.02f));
  }
  return Fill(std::min(d, Circle(p, 0.22f)), t);
}

// A wooden crate: the frame and one diagonal plank.
float Crate(Vector2 p, float t) {
  float frame = Subtract(Box(p, {0.8f, 0.8f}, 0.06f), Box(p, {0.62f, 0.62f}, 0.02f));
  // The plank ends on the inner corners of the frame, and its caps reach 0.1 further, staying
  // hidden within the frame's 0.18 width.
  return Fill(std::min(frame, Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.1f)), t);
}

// A digger's bucket in profile: a curved back and three teeth along the cutting edge.
float Bucket(Vector2 p, float t) {
  float shell = Polygon(p, std::array<Vector2, 6>{{{-0.75f, -0.7f}, {0.8f, -0.7f}, {0.8f, 0.0f}, {0.45f, 0.55f},
                                                  {-0.2f, 0.7f}, {-0.75f, 0.45f}}});
  float d = shell;
  // Each tooth's base lies on the shell's left edge at x = -0.75, so the two join without a seam.
  for (float y : {-0.45f, 0.0f, 0.4f})
    d = std::min(d, Polygon(p, std::array<Vector2, 3>{{{-0.75f, y - 0.14f}, {-0.98f, y}, {-0.75f, y + 0.14f}}}));
  return Fill(d, t);
}

// A fuel can: the body with a cross pressed in, the grip and the spout.
float FuelCan(Vector2 p, float t) {
  float body = Box(p - Vector2(0, 0.15f), {0.58f, 0.75f}, 0.12f);
  float cross = std::min(Segment(p, {-0.35f, -0.3f}, {0.35f, 0.6f}, 0.07f), Segment(p, {-0.35f, 0.6f}, {0.35f, -0.3f}, 0.07f));
  float grip = Subtract(Box(p - Vector2(-0.2f, -0.72f), {0.3f, 0.16f}, 0.06f), Box(p - Vector2(-0.2f, -0.72f), {0.17f, 0.05f}, 0.02f));
  float spout = Segment(p, {0.3f, -0.6f}, {0.62f, -0.92f}, 0.09f);
  // The cross is taken out of the body alone, before the joins, so it cannot cut into the grip or
  // the spout.
  return Fill(std::min({Subtract(body, cross), grip, spout}), t);
}

// A border must hold the whole corner, or nine-slice drawing would stretch the curve. In "rounded"
// the corner ends 0.03 + 0.5 from the edge, about 17 of 64 texels, which fits in 20.
const SpriteShape kShapes[] = {
    {"rounded", 64, 20, [](Vector2 p, float t) { return Fill(Box(p, {0.97f, 0.97f}, 0.5f), t); }},
    // The outline of "rounded", for focus rings and frames.
    {"ring", 64, 20, [](Vector2 p, float t) { return Fill(std::abs(Box(p, {0.86f, 0.86f}, 0.45f)) - 0.12f, t); }},
    {"circle", 128, 0, [](Vector2 p, float t) { return Fill(Circle(p, 0.97f), t); }},
    {"arrow_right", 64, 0, ArrowRight},
    {"arrow_left", 64, 0, [](Vector2 p, float t) { return ArrowRight(Turn(p, 2), t); }},
    {"arrow_up", 64, 0, [](Vector2 p, float t) { return ArrowRight(Turn(p, 3), t); }},
    {"arrow_down", 64, 0, [](Vector2 p, float t) { return ArrowRight(Turn(p, 1), t); }},
    {"pedal", 128, 0,
     [](Vector2 p, float t) {
       float body = Fill(Box(p, {0.7f, 0.95f}, 0.25f), t);
       float rib = 0;
       for (float y : {-0.55f, -0.2f, 0.15f, 0.5f}) rib = std::max(rib, Fill(Box(p - Vector2(0, y), {0.5f, 0.06f}, 0.05f), t));
       // The ribs are dimmed to 0.55 coverage rather than cut through.
       return body * (1 - 0.45f * rib);
     }},
    {"joystick_base", 128, 0,
     [](Vector2 p, float t) {
       float rim = Fill(std::abs(Circle(p, 0.91f)) - 0.05f, t);
       // Taking the larger value keeps the rim solid over the faint disc, where a sum could exceed
       // 1.
       return std::max(rim, 0.3f * Fill(Circle(p, 0.91f), t));
     }},
    {"joystick_knob", 128, 0,
     [](Vector2 p, float t) {
       float disc = Fill(Circle(p, 0.96f), t);
       float ring = Fill(std::abs(Circle(p, 0.62f)) - 0.04f, t);
       return disc * (1 - 0.3f * ring);
     }},
    {"pause", 64, 0,
     [](Vector2 p, float t) {
       return Fill(std::min(Box(p - Vector2(-0.35f, 0), {0.16f, 0.68f}, 0.06f),
                            Box(p - Vector2(0.35f, 0), {0.16f, 0.68f}, 0.06f)),
                   t);
     }},
    {"play", 64, 0,
     [](Vector2 p, float t) {
       return Fill(Polygon(p, std::array<Vector2, 3>{{{-0.5f, -0.72f}, {0.75f, 0}, {-0.5f, 0.72f}}}), t);
     }},
    {"close", 64, 0,
     [](Vector2 p, float t) {
       return Fill(std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.13f), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.13f)), t);
     }},
    {"check", 64, 0,
     [](Vector2 p, float t) {
       return Fill(std::min(Segment(p, {-0.7f, 0}, {-0.2f, 0.5f}, 0.13f), Segment(p, {-0.2f, 0.5f}, {0.7f, -0.5f}, 0.13f)), t);
     }},
    {"replay", 64, 0,
     [](Vector2 p, float t) {
       float head = Polygon(p, std::array<Vector2, 3>{{{0.25f, -0.95f}, {0.78f, -0.55f}, {0.2f, -0.25f}}});
       // The band runs clockwise from the right to 290 degrees, ending near {0.21, -0.56}, where
       // the arrow head takes over. The gap is at the upper right.
       return Fill(std::min(Arc(p, 0.6f, 0.12f, 0, 290), head), t);
     }},
    {"home", 64, 0,
     [](Vector2 p, float t) {
       float roof = Polygon(p, std::array<Vector2, 3>{{{-0.9f, -0.05f}, {0, -0.85f}, {0.9f, -0.05f}}});
       float body = Subtract(Box(p - Vector2(0, 0.4f), {0.6f, 0.45f}, 0.04f), Box(p - Vector2(0, 0.55f), {0.17f, 0.3f}, 0));
       return Fill(std::min(roof, body), t);
     }},
    {"camera", 64, 0,
     [](Vector2 p, float t) {
       float body = std::min(Box(p - Vector2(0, 0.1f), {0.85f, 0.55f}, 0.14f), Box(p - Vector2(-0.25f, -0.5f), {0.25f, 0.12f}, 0.05f));
       // The wide hole is cut first and a smaller disc put back, leaving a clear ring around the
       // lens.
       float lens = Subtract(body, Circle(p - Vector2(0, 0.1f), 0.36f));
       return Fill(std::min(lens, Circle(p - Vector2(0, 0.1f), 0.2f)), t);
     }},
    {"lock", 64, 0,
     [](Vector2 p, float t) {
       float body = Subtract(Box(p - Vector2(0, 0.35f), {0.65f, 0.5f}, 0.1f), Box(p - Vector2(0, 0.35f), {0.07f, 0.2f}, 0.04f));
       // With y downwards, 180 to 360 degrees is the upper half of the circle. Its end caps reach
       // y = -0.1, past the body's top at -0.15, so the two connect.
       return Fill(std::min(body, Arc(p - Vector2(0, -0.2f), 0.4f, 0.1f, 180, 360)), t);
     }},
    {"star", 64, 0, Star},
    {"gear", 64, 0, Gear},
    {"bricks", 64, 0, Bricks},
    {"tyre", 64, 0, Tyre},
    {"crate", 64, 0, Crate},
    {"bucket", 64, 0, Bucket},
    {"fuel_can", 64, 0, FuelCan},
    // A soft vertical band for the shine effect: brightest in the middle, fading to both sides.
    {"shine", 64, 0, [](Vector2 p, float) { return 0.5f + 0.5f * std::cos(std::clamp(p.x, -1.0f, 1.0f) * std::numbers::pi_v<float>); }},
};

}  // namespace

// The pointer leads into the static table, so callers must not delete it. Null means that no shape
// has the name, as with "white", which Sprite::Load handles itself.
const SpriteShape* FindSpriteShape(const std::string& name) {
  for (const SpriteShape& s : kShapes)
    if (name == s.name) return &s;
  return nullptr;
}

std::vector<std::string> SpriteShapeNames() {
  std::vector<std::string> names;
  for (const SpriteShape& s : kShapes) names.emplace_back(s.name);
  return names;
}

}  // namespace gw
