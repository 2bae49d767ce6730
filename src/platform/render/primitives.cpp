#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace gw {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  MeshData m;
  unsigned Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<unsigned>(m.vertices.size() - 1);
  }
  // Winds the triangle outward, judged by the vertex normals.
  void Triangle(unsigned a, unsigned b, unsigned c) {
    const auto& v = m.vertices;
    Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  void Quad(unsigned a, unsigned b, unsigned c, unsigned d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
};

MeshData Box() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n(0), u(0), v(0);
      n[axis] = sign;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      Vector3 c = n * 0.5f;
      unsigned i0 = b.Vertex(c - u - v, n, {0, 0});
      unsigned i1 = b.Vertex(c + u - v, n, {1, 0});
      unsigned i2 = b.Vertex(c + u + v, n, {1, 1});
      unsigned i3 = b.Vertex(c - u + v, n, {0, 1});
      b.Quad(i0, i1, i2, i3);
    }
  return b.m;
}

MeshData Plane() {
  Builder b;
  Vector3 up(0, 1, 0);
  unsigned i0 = b.Vertex({-5, 0, -5}, up, {0, 0});
  unsigned i1 = b.Vertex({5, 0, -5}, up, {1, 0});
  unsigned i2 = b.Vertex({5, 0, 5}, up, {1, 1});
  unsigned i3 = b.Vertex({-5, 0, 5}, up, {0, 1});
  b.Quad(i0, i1, i2, i3);
  return b.m;
}

// A surface of revolution about y: rings of (radius, y, normal) from bottom to top.
struct Ring {
  float radius, y;
  Vector2 normal;  // (outward, up)
  float v;
};

void Lathe(Builder& b, const std::vector<Ring>& rings, int segments) {
  std::vector<unsigned> prev;
  for (size_t r = 0; r < rings.size(); ++r) {
    std::vector<unsigned> row;
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 dir(std::cos(a), 0, std::sin(a));
      const Ring& ring = rings[r];
      Vector3 n = glm::normalize(dir * ring.normal.x + Vector3(0, ring.normal.y, 0));
      row.push_back(b.Vertex(dir * ring.radius + Vector3(0, ring.y, 0), n,
                             {static_cast<float>(s) / static_cast<float>(segments), ring.v}));
    }
    if (!prev.empty())
      for (int s = 0; s < segments; ++s) {
        // Rings of radius zero make degenerate quads: keep only their real triangle.
        if (rings[r - 1].radius > 0) b.Triangle(prev[s], prev[s + 1], row[s + 1]);
        if (rings[r].radius > 0) b.Triangle(prev[s], row[s + 1], row[s]);
      }
    prev = std::move(row);
  }
}

void Cap(Builder& b, float y, float radius, float up, int segments) {
  Vector3 n(0, up, 0);
  unsigned centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  unsigned first = 0;
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    unsigned i = b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    if (s > 0) b.Triangle(centre, first, i);
    first = i;
  }
}

// Rings of a half-sphere of radius r centred at height y0, from its equator towards the pole.
std::vector<Ring> Dome(float r, float y0, float up, int steps, float v0, float v1) {
  std::vector<Ring> out;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    float a = t * kPi / 2;
    float radius = i == steps ? 0 : r * std::cos(a);  // the pole exactly, for the degenerate-quad test
    out.push_back({radius, y0 + up * r * std::sin(a), {std::cos(a), up * std::sin(a)}, v0 + (v1 - v0) * t});
  }
  return out;
}

MeshData Sphere() {
  Builder b;
  std::vector<Ring> rings = Dome(0.5f, 0, -1, 8, 0.5f, 0);
  std::reverse(rings.begin(), rings.end());
  std::vector<Ring> top = Dome(0.5f, 0, 1, 8, 0.5f, 1);
  rings.insert(rings.end(), top.begin() + 1, top.end());
  Lathe(b, rings, 24);
  return b.m;
}

MeshData Cylinder() {
  Builder b;
  Lathe(b, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, 24);
  Cap(b, -1, 0.5f, -1, 24);
  Cap(b, 1, 0.5f, 1, 24);
  return b.m;
}

MeshData Capsule() {
  Builder b;
  std::vector<Ring> rings = Dome(0.5f, -0.5f, -1, 6, 0.25f, 0);
  std::reverse(rings.begin(), rings.end());
  std::vector<Ring> top = Dome(0.5f, 0.5f, 1, 6, 0.75f, 1);
  rings.insert(rings.end(), top.begin(), top.end());
  Lathe(b, rings, 24);
  return b.m;
}

// A traffic cone's shape: 1 across at the foot, 1 tall, centred; a small flat top.
MeshData Cone() {
  Builder b;
  // The side leans in by 0.44 over its height of 1, so its normal tips up by as much.
  const Vector2 slope = glm::normalize(Vector2(1, 0.44f));
  Lathe(b, {{0.5f, -0.5f, slope, 0}, {0.06f, 0.5f, slope, 1}}, 24);
  Cap(b, -0.5f, 0.5f, -1, 24);
  Cap(b, 0.5f, 0.06f, 1, 24);
  return b.m;
}

// A 1×1×1 box with its edges cut at 45° (`kBevel` of each side), for chunky machine panels
// that catch the light along their edges.
constexpr float kBevel = 0.12f;
MeshData BevelBox() {
  Builder b;
  const float h = 0.5f, i = 0.5f - kBevel;
  // Every face of the bevelled box is the convex hull's face for one direction d with
  // components in {-1, 0, 1}: the flat sides (one non-zero), the edge strips (two) and the
  // corner triangles (three). Its corners are the points (±h|±i) that lie furthest along d.
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) {
        Vector3 d(x, y, z);
        int nonZero = (x != 0) + (y != 0) + (z != 0);
        if (nonZero == 0) continue;
        Vector3 n = glm::normalize(d);
        std::vector<Vector3> corners;
        for (float cx : {-1.0f, 1.0f})
          for (float cy : {-1.0f, 1.0f})
            for (float cz : {-1.0f, 1.0f})
              for (int axis = 0; axis < 3; ++axis) {
                Vector3 p(cx * i, cy * i, cz * i);
                p[axis] = (axis == 0 ? cx : axis == 1 ? cy : cz) * h;
                if (std::abs(glm::dot(p, n) - (nonZero == 1 ? h : nonZero == 2 ? (h + i) / std::sqrt(2.0f) : (h + 2 * i) / std::sqrt(3.0f))) < 1e-4f &&
                    std::find(corners.begin(), corners.end(), p) == corners.end())
                  corners.push_back(p);
              }
        // Around the face's centre, in angle order.
        Vector3 c(0);
        for (auto& p : corners) c += p;
        c /= static_cast<float>(corners.size());
        Vector3 u = glm::normalize(corners[0] - c), v = glm::cross(n, u);
        std::sort(corners.begin(), corners.end(), [&](const Vector3& a, const Vector3& q) {
          return std::atan2(glm::dot(a - c, v), glm::dot(a - c, u)) < std::atan2(glm::dot(q - c, v), glm::dot(q - c, u));
        });
        std::vector<unsigned> ids;
        for (auto& p : corners) ids.push_back(b.Vertex(p, n, {glm::dot(p, u) + 0.5f, glm::dot(p, v) + 0.5f}));
        for (size_t k = 1; k + 1 < ids.size(); ++k) b.Triangle(ids[0], ids[k], ids[k + 1]);
      }
  return b.m;
}

// A tyre 1 across and 1 wide along y (like "cylinder", turn it onto its axle): a treaded tread
// of 20 blocks, rounded shoulders and a hub sunk into the side walls.
MeshData Tyre() {
  Builder b;
  constexpr int kLugs = 20, kPerLug = 4;
  constexpr int segments = kLugs * kPerLug;
  // The tread: blocks stand 0.035 proud of the grooves.
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
    Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    for (float y0 : {-0.42f, 0.0f}) {
      float y1 = y0 + 0.42f;
      // Blocks on the two halves sit half a block apart, like a directional tread.
      bool raised = y0 < 0 ? (s % kPerLug) < 2 : ((s + 2) % kPerLug) < 2;
      float rr = raised ? 0.5f : 0.465f;
      Vector3 n = glm::normalize(d0 + d1);
      b.Quad(b.Vertex(d0 * rr + Vector3(0, y0, 0), n, {0, 0}), b.Vertex(d1 * rr + Vector3(0, y0, 0), n, {1, 0}),
             b.Vertex(d1 * rr + Vector3(0, y1, 0), n, {1, 1}), b.Vertex(d0 * rr + Vector3(0, y1, 0), n, {0, 1}));
    }
  }
  // Block ends facing round the tyre.
  for (int s = 0; s < segments; ++s) {
    for (float y0 : {-0.42f, 0.0f}) {
      auto raisedAt = [&](int k) {
        k = (k + segments) % segments;
        return y0 < 0 ? (k % kPerLug) < 2 : ((k + 2) % kPerLug) < 2;
      };
      if (raisedAt(s) == raisedAt(s - 1)) continue;
      float a = 2 * kPi * s / segments;
      Vector3 d(std::cos(a), 0, std::sin(a)), t(-std::sin(a), 0, std::cos(a));
      Vector3 n = raisedAt(s) ? -t : t;
      float y1 = y0 + 0.42f;
      b.Quad(b.Vertex(d * 0.465f + Vector3(0, y0, 0), n, {0, 0}), b.Vertex(d * 0.5f + Vector3(0, y0, 0), n, {1, 0}),
             b.Vertex(d * 0.5f + Vector3(0, y1, 0), n, {1, 1}), b.Vertex(d * 0.465f + Vector3(0, y1, 0), n, {0, 1}));
    }
  }
  // Shoulders and side walls down to the sunk hub.
  for (float up : {-1.0f, 1.0f}) {
    std::vector<Ring> wall = {{0.465f, up * 0.42f, {1, 0}, 0},
                              {0.44f, up * 0.5f, {0.5f, up * 0.85f}, 0.2f},
                              {0.3f, up * 0.5f, {0, up}, 0.6f},
                              {0.27f, up * 0.44f, {0.3f, up}, 0.7f}};
    if (up < 0) std::reverse(wall.begin(), wall.end());
    Lathe(b, wall, 40);
    Cap(b, up * 0.44f, 0.27f, up, 40);
  }
  return b.m;
}

// A flat-shaded face: a convex polygon given in either order, turned to face away from `inside`.
void FlatFace(Builder& b, std::vector<Vector3> corners, const Vector3& inside) {
  Vector3 n = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
  if (glm::dot(n, corners[0] - inside) < 0) {
    std::reverse(corners.begin(), corners.end());
    n = -n;
  }
  Vector3 u = glm::normalize(corners[1] - corners[0]), v = glm::cross(n, u);
  std::vector<unsigned> ids;
  for (auto& p : corners) ids.push_back(b.Vertex(p, n, {glm::dot(p - corners[0], u), glm::dot(p - corners[0], v)}));
  for (size_t k = 1; k + 1 < ids.size(); ++k) b.Triangle(ids[0], ids[k], ids[k + 1]);
}

// A half-sphere 1 across and 0.5 tall, centred (its flat base at y = −0.25): hard hats, cab
// roofs, snow lying on a rounded top.
MeshData HalfSphere() {
  Builder b;
  Lathe(b, Dome(0.5f, -0.25f, 1, 6, 0, 1), 24);
  Cap(b, -0.25f, 0.5f, -1, 24);
  return b.m;
}

// A 1×1×1 box whose top slopes down towards +z to half its height: bonnets, raked windscreens,
// ramps and blades.
MeshData Wedge() {
  Builder b;
  const Vector3 inside(0, -0.2f, 0);
  const float h = 0.5f;
  auto side = [&](float x) { return std::vector<Vector3>{{x, -h, -h}, {x, h, -h}, {x, 0, h}, {x, -h, h}}; };
  FlatFace(b, side(-h), inside);
  FlatFace(b, side(h), inside);
  FlatFace(b, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, inside);  // base
  FlatFace(b, {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}}, inside);  // back
  FlatFace(b, {{-h, -h, h}, {h, -h, h}, {h, 0, h}, {-h, 0, h}}, inside);      // front
  FlatFace(b, {{-h, h, -h}, {h, h, -h}, {h, 0, h}, {-h, 0, h}}, inside);      // slope
  return b.m;
}

// A flat-shaded icosahedron 1 across: the faceted low-poly lump of tree crowns, rocks and snow.
MeshData Gem() {
  Builder b;
  const float g = (1 + std::sqrt(5.0f)) / 2, s = 0.5f / g;  // corners (0, ±1, ±g) and turns, scaled
  std::vector<Vector3> p;
  for (float i : {-1.0f, 1.0f})
    for (float j : {-1.0f, 1.0f}) {
      p.push_back(Vector3(0, i, j * g) * s);
      p.push_back(Vector3(i, j * g, 0) * s);
      p.push_back(Vector3(j * g, 0, i) * s);
    }
  // The twenty faces are the triples of corners at the edge length (2) from one another.
  auto edge = [&](size_t a, size_t c) { return std::abs(glm::distance(p[a], p[c]) - 2 * s) < 1e-4f; };
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j)
      for (size_t k = j + 1; k < p.size(); ++k)
        if (edge(i, j) && edge(j, k) && edge(i, k)) FlatFace(b, {p[i], p[j], p[k]}, Vector3(0));
  return b.m;
}

const std::map<std::string, std::shared_ptr<MeshData>>& All() {
  static const std::map<std::string, std::shared_ptr<MeshData>> all = {
      {"box", std::make_shared<MeshData>(Box())},           {"plane", std::make_shared<MeshData>(Plane())},
      {"sphere", std::make_shared<MeshData>(Sphere())},     {"cylinder", std::make_shared<MeshData>(Cylinder())},
      {"capsule", std::make_shared<MeshData>(Capsule())},   {"cone", std::make_shared<MeshData>(Cone())},
      {"bevel_box", std::make_shared<MeshData>(BevelBox())}, {"tyre", std::make_shared<MeshData>(Tyre())},
      {"half_sphere", std::make_shared<MeshData>(HalfSphere())}, {"wedge", std::make_shared<MeshData>(Wedge())},
      {"gem", std::make_shared<MeshData>(Gem())},
  };
  return all;
}

}  // namespace

std::shared_ptr<MeshData> Primitives::Get(const std::string& name) {
  auto it = All().find(name);
  return it == All().end() ? nullptr : it->second;
}

std::string Primitives::NameOf(const MeshData* mesh) {
  for (auto& [name, m] : All())
    if (m.get() == mesh) return name;
  return "";
}

void Primitives::CompleteNormals(MeshData& mesh) {
  if (mesh.normals.size() != mesh.vertices.size()) {
    mesh.normals.assign(mesh.vertices.size(), Vector3(0));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      unsigned a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      Vector3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
      mesh.normals[a] += face;
      mesh.normals[b] += face;
      mesh.normals[c] += face;
    }
    for (auto& n : mesh.normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
  }
  if (mesh.uvs.size() != mesh.vertices.size()) mesh.uvs.assign(mesh.vertices.size(), Vector2(0));
}

}  // namespace gw
