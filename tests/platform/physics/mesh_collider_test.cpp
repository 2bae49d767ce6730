// Mesh colliders: a concave triangle floor as scenery, a convex hull on a body.
#include "physics_fixture.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

namespace gw::test {
namespace {

// A 20 m square floor folded into a valley along x = 0: 8 m high at both sides (a concave shape).
std::shared_ptr<MeshData> Floor() {
  auto m = std::make_shared<MeshData>();
  m->vertices = {{-10, 8, -10}, {-10, 8, 10}, {0, 0, -10}, {0, 0, 10}, {10, 8, -10}, {10, 8, 10}};
  m->indices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
  return m;
}

// A unit tetrahedron-ish wedge: four points.
std::shared_ptr<MeshData> Wedge() {
  auto m = std::make_shared<MeshData>();
  m->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 0.8f, 0}};
  m->indices = {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0};
  return m;
}

TEST_F(PhysicsTest, RaysFollowTheTrianglesOfAConcaveMesh) {
  GameObject* floor = Object("Floor", {0, 0, 0});
  floor->AddComponent<MeshCollider>()->sharedMesh = Floor();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_NEAR(hit.point.y, 4, 1e-4f);  // halfway up the slope
  EXPECT_NEAR(hit.normal.x, 0.6247f, 1e-3f);
  floor->transform().localScale = {1, 2, 1};
  ASSERT_TRUE(Physics::Raycast({-5, 20, 0}, {0, -1, 0}, 30, hit));
  EXPECT_NEAR(hit.point.y, 8, 1e-4f);
}

TEST_F(PhysicsTest, ConvexHullBodySlidesDownIntoTheValley) {
  GameObject* floor = Object("Floor", {0, 0, 0});
  floor->AddComponent<MeshCollider>()->sharedMesh = Floor();
  GameObject* wedge = Object("Wedge", {5, 5, 0});
  auto* hull = wedge->AddComponent<MeshCollider>();
  hull->sharedMesh = Wedge();
  hull->convex = true;
  Body(wedge, 3);
  Probe(wedge, "wedge");
  Steps(300);
  EXPECT_EQ(Count("wedge:CollisionEnter:Floor"), 1);
  // Slid down the 39° slope to the bottom, on the floor and not through it.
  Vector3 p = wedge->transform().position();
  EXPECT_LT(std::fabs(p.x), 1.5f);
  EXPECT_GT(p.y, 0.8f * std::fabs(p.x) - 0.05f);
  EXPECT_LT(p.y, 0.8f * std::fabs(p.x) + 0.9f);
}

}  // namespace
}  // namespace gw::test
