// The built-in shapes: their sizes and the outward winding that drawing relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/primitives.h"

namespace gw::test {
namespace {

// A primitive's name and expected size, shared by the size test and the winding test below.
struct ShapeCase {
  std::string name;
  Vector3 size;  // extent along x, y, z
};
class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveTest, HasTheUsualSizeCentredOnTheOrigin) {
  auto mesh = Primitives::Get(GetParam().name);
  ASSERT_NE(mesh, nullptr);
  Vector3 lo(1e9f), hi(-1e9f);
  for (auto& v : mesh->vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Extent and centring are checked apart: a cylinder reaching from -1 to 1 in y gives a
  // difference of 2 and a sum of 0. A shape of the right size standing on the origin would fail
  // the second check.
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(hi[a] - lo[a], GetParam().size[a], 1e-3f) << "axis " << a;
    EXPECT_NEAR(hi[a] + lo[a], 0, 1e-3f) << "axis " << a;
  }
  EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
  EXPECT_EQ(mesh->uvs.size(), mesh->vertices.size());
  for (const Vector3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1, 1e-4f);
  // The reverse lookup goes by the mesh's address, so it only works on the shared instance that
  // Get returns.
  EXPECT_EQ(Primitives::NameOf(mesh.get()), GetParam().name);
}

TEST_P(PrimitiveTest, EveryTriangleFacesOutward) {
  auto mesh = Primitives::Get(GetParam().name);
  ASSERT_NE(mesh, nullptr);
  // The loop below reads three indices at a time, so a leftover index would make it read past the
  // end.
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    const Vector3& a = mesh->vertices[mesh->indices[i]];
    const Vector3& b = mesh->vertices[mesh->indices[i + 1]];
    const Vector3& c = mesh->vertices[mesh->indices[i + 2]];
    // The direction of the cross product depends on the order of the indices: swapping two of them
    // flips it and turns the dot product negative. A triangle without area gives 0 and fails as
    // well.
    Vector3 face = glm::cross(b - a, c - a);
    // Every shape is convex around the origin, and the plane faces up.
    Vector3 out = GetParam().name == "plane" ? Vector3(0, 1, 0) : (a + b + c) / 3.0f;
    ASSERT_GT(glm::dot(face, out), 0) << "triangle " << i / 3;
  }
}

// The shape names become test name suffixes, so they must be unique and use only letters, digits
// and underscores. The tyre is tested separately because its grooves break the convexity that the
// winding test needs.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(ShapeCase{"box", {1, 1, 1}}, ShapeCase{"sphere", {1, 1, 1}},
                                           ShapeCase{"cylinder", {1, 2, 1}}, ShapeCase{"capsule", {1, 2, 1}},
                                           ShapeCase{"plane", {10, 0, 10}}, ShapeCase{"cone", {1, 1, 1}},
                                           ShapeCase{"bevel_box", {1, 1, 1}}, ShapeCase{"half_sphere", {1, 0.5f, 1}},
                                           ShapeCase{"wedge", {1, 1, 1}}, ShapeCase{"gem", {1, 1, 1}}),
                         [](const auto& info) { return info.param.name; });

TEST(PrimitivesTest, TheTyreIsOneAcrossAndOneWideWithATreadThatStandsProud) {
  auto tyre = Primitives::Get("tyre");
  ASSERT_NE(tyre, nullptr);
  Vector3 lo(1e9f), hi(-1e9f);
  float inner = 1e9f;
  for (const Vector3& v : tyre->vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
    float r = std::hypot(v.x, v.z);
    // The axle runs along y, so r is the distance from it. Leaving out the outer edges in y and
    // everything within 0.4 of the axle keeps only the tread, where the smallest radius is the
    // groove floor. The blocks reach 0.5, so the grooves must be more than 0.02 deep.
    if (std::abs(v.y) < 0.4f && r > 0.4f) inner = std::min(inner, r);
  }
  EXPECT_NEAR(1, hi.x - lo.x, 1e-3);
  EXPECT_NEAR(1, hi.y - lo.y, 1e-3);
  EXPECT_LT(inner, 0.48f) << "grooves between the tread blocks";
  // Faces turn the way their vertex normals say, so none is lit from inside.
  const auto& v = tyre->vertices;
  for (size_t i = 0; i < tyre->indices.size(); i += 3) {
    unsigned a = tyre->indices[i], b = tyre->indices[i + 1], c = tyre->indices[i + 2];
    Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    // Only the sign matters, so the three normals are summed without being normalized.
    ASSERT_GE(glm::dot(face, tyre->normals[a] + tyre->normals[b] + tyre->normals[c]), 0) << "triangle " << i / 3;
  }
}

TEST(PrimitivesTest, FacetedShapesHaveTheirFacesAndFlatNormals) {
  struct Faceted {
    std::string name;
    size_t triangles;
  };
  for (const Faceted& f : {Faceted{"wedge", 12}, Faceted{"gem", 20}}) {
    auto mesh = Primitives::Get(f.name);
    ASSERT_NE(mesh, nullptr) << f.name;
    // Three indices per triangle: the wedge's 12 faces need 36.
    EXPECT_EQ(mesh->indices.size(), f.triangles * 3) << f.name;
    const auto& v = mesh->vertices;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      unsigned a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
      Vector3 face = glm::normalize(glm::cross(v[b] - v[a], v[c] - v[a]));
      // Flat shading needs each corner to carry its face's own normal, so faces that point
      // different ways can't share vertices.
      for (unsigned k : {a, b, c}) ASSERT_NEAR(glm::distance(mesh->normals[k], face), 0, 1e-4f) << f.name << " triangle " << i / 3;
    }
  }
}

TEST(PrimitivesTest, UnknownNamesAndCodeMeshesAreNoPrimitive) {
  EXPECT_EQ(Primitives::Get("teapot"), nullptr);
  // An empty name is the answer for a mesh that isn't in the table, so callers can tell code-built
  // meshes from built-in ones.
  MeshData own;
  EXPECT_EQ(Primitives::NameOf(&own), "");
}

TEST(PrimitivesTest, MissingNormalsAreMadeFromTheFaces) {
  MeshData m;
  // The edges from the first corner are (0, 0, 1) and (1, 0, 0). Their cross product is (0, 1, 0),
  // so this order of corners must give normals that point up.
  m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  m.indices = {0, 1, 2};
  Primitives::CompleteNormals(m);
  ASSERT_EQ(m.normals.size(), 3u);
  for (auto& n : m.normals) EXPECT_NEAR(glm::distance(n, Vector3(0, 1, 0)), 0, 1e-5f);
  // Texture coordinates were missing too and are filled up to one per vertex.
  EXPECT_EQ(m.uvs.size(), 3u);
}

}  // namespace
}  // namespace gw::test
