/*
 * Turns a collider's parameters and world scale into a Bullet shape with the offset that places it
 * and, except for terrain, a volume. BuildShape picks a builder by kind, and a builder with
 * nothing to collide with leaves the shape null. Boxes, spheres and capsules carry their scaled
 * center in the offset, while meshes have the scale baked into their points. A concave mesh shape
 * reads the triangles returned beside it, and a terrain shape reads the height array in place, so
 * both must outlive their shape.
 */
#include "platform/physics/shape_factory.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/mesh_data.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/height_field_shape.h"
#include "platform/physics/terrain_data.h"

namespace gw::bullet {

namespace {

// Keeps a collider with zero size or scale from giving a shape without extent.
constexpr float kMinExtent = 0.001f;
constexpr float kMargin = 0.04f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

void BuildBox(const ShapeParams& s, const Vector3& scale, BuiltShape& out) {
  // Bullet takes half extents, and the absolute value handles mirrored scales: size (1, 2, 1) with
  // scale (-2, 1, 1) gives (1, 1, 0.5).
  Vector3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vector3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; a small box needs a small one to keep its corners.
  box->setMargin(std::min(kMargin, 0.2f * std::min({half.x, half.y, half.z})));
  out.volume = 8 * half.x * half.y * half.z;
  out.offset.setOrigin(ToBt(s.center * scale));
  out.shape = std::move(box);
}

void BuildSphere(const ShapeParams& s, const Vector3& scale, BuiltShape& out) {
  // A sphere cannot stretch, so the largest scale axis wins: radius 0.5 with scale (1, 3, 2)
  // becomes 1.5.
  float r = std::max(kMinExtent, std::fabs(s.radius) * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z)));
  out.shape = std::make_unique<btSphereShape>(r);
  out.volume = 4.18879f * r * r * r;
  out.offset.setOrigin(ToBt(s.center * scale));
}

void BuildCapsule(const ShapeParams& s, const Vector3& scale, BuiltShape& out) {
  int axis = std::clamp(s.direction, 0, 2);
  float along = std::fabs(scale[axis]);
  // The modulo picks the two axes other than the capsule's own: for y (1) they are z and x.
  float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = std::max(kMinExtent, std::fabs(s.radius) * across);
  // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 gives 1; a height
  // below the diameter gives 0, which is a sphere.
  float straight = std::max(0.0f, std::fabs(s.height) * along - 2 * r);
  if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
  else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, straight);
  else out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  out.volume = 3.14159f * r * r * (straight + 1.33333f * r);
  out.offset.setOrigin(ToBt(s.center * scale));
}

void BuildMesh(const ShapeParams& s, const Vector3& scale, bool onBody, BuiltShape& out) {
  static const MeshData empty;
  const MeshData& mesh = s.mesh ? *s.mesh : empty;
  if (s.convex || onBody) {
    if (!s.convex) log::Warn("a concave mesh collider on a rigid body collides as its convex hull");
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update for each point; recalcLocalAabb does it once below.
    for (const Vector3& v : mesh.vertices) hull->addPoint(ToBt(v * scale), false);
    if (mesh.vertices.empty()) return;
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    out.shape = std::move(hull);
  } else {
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      unsigned a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      // Triangles that name a missing vertex are skipped, and the loop condition ignores an
      // incomplete last one.
      if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
      triangles->addTriangle(ToBt(mesh.vertices[a] * scale), ToBt(mesh.vertices[b] * scale),
                             ToBt(mesh.vertices[c] * scale));
    }
    if (triangles->getNumTriangles() == 0) return;  // nothing to collide with
    // The shape keeps this raw pointer; moving the unique_ptr afterwards does not change the
    // mesh's address.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
    out.triangles = std::move(triangles);
  }
  btVector3 lo, hi;
  out.shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 d = hi - lo;
  // This is the volume of the bounding box, not of the mesh itself.
  out.volume = d.x() * d.y() * d.z();
  out.middle = (lo + hi) * 0.5f;
}

void BuildTerrain(const ShapeParams& s, BuiltShape& out) {
  const TerrainData& t = *s.terrain;
  int n = t.heightmapResolution();
  Vector3 size = t.size();
  // Heights stay normalised in the game's array; the shape's scaling turns them into metres. The
  // bounds cover the whole 0..1 range, so digging down to the bottom stays inside them.
  auto field = std::make_unique<bullet::HeightFieldShape>(n, t.heightData());
  field->setLocalScaling(btVector3(size.x / (n - 1), size.y, size.z / (n - 1)));
  // Shifting by half the size puts the field's corner, not its middle, at the object: size (100,
  // 20, 100) gives (50, 10, 50).
  out.offset.setOrigin(btVector3(size.x / 2, size.y / 2, size.z / 2));
  out.shape = std::move(field);
}

}  // namespace

BuiltShape BuildShape(const ShapeParams& params, const Vector3& scale, bool onBody, int layer) {
  BuiltShape out;
  switch (params.kind) {
    case ShapeKind::Box: BuildBox(params, scale, out); break;
    case ShapeKind::Sphere: BuildSphere(params, scale, out); break;
    case ShapeKind::Capsule: BuildCapsule(params, scale, out); break;
    case ShapeKind::Mesh: BuildMesh(params, scale, onBody, out); break;
    case ShapeKind::Terrain:
      if (params.terrain) BuildTerrain(params, out);
      break;
  }
  // Set after the switch because the shape may still be null.
  if (out.shape) out.shape->setUserIndex(layer);
  return out;
}

}  // namespace gw::bullet
