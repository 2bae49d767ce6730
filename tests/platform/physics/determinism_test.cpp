// Reruns of the same world repeat bit for bit: in a fresh engine, and after a scene load.
#include <cstring>

#include "physics_fixture.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"

namespace gw::test {
namespace {

// A pile of falling boxes and balls on a bumpy terrain, one of them knocked by an explosion,
// and a driven car; returns every pose after two seconds.
std::vector<float> RunScene() {
  Engine engine{EngineOptions{true, 0.02f, 8}};
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  auto data = std::make_shared<TerrainData>(33, Vector3(32, 8, 32), 0.25f);
  HeightGrid bumps = data->GetHeights(0, 0, 33, 33);
  for (int r = 0; r < 33; ++r)
    for (int c = 0; c < 33; ++c) bumps.at(r, c) = 0.25f + 0.02f * std::sin(r * 0.7f) * std::cos(c * 0.5f);
  data->SetHeights(0, 0, bumps);
  engine.CreateObject("Terrain")->AddComponent<TerrainCollider>()->terrainData = data;
  std::vector<GameObject*> all;
  for (int i = 0; i < 24; ++i) {
    GameObject* go = engine.CreateObject("Piece");
    go->transform().SetPosition({8 + (i % 4) * 0.9f, 3 + i * 0.6f, 8 + (i / 4 % 3) * 0.8f});
    go->transform().SetEulerAngles({i * 7.0f, i * 13.0f, 0});
    if (i % 3) go->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.4f};
    else go->AddComponent<SphereCollider>()->radius = 0.25f;
    go->AddComponent<Rigidbody>();
    all.push_back(go);
  }
  GameObject* car = engine.CreateObject("Car");
  car->transform().SetPosition({20, 4, 10});
  car->AddComponent<BoxCollider>()->size = {2, 1, 4};
  car->AddComponent<Rigidbody>()->mass = 1200;
  for (Vector3 p : {Vector3(-0.9f, -0.3f, 1.4f), Vector3(0.9f, -0.3f, 1.4f), Vector3(-0.9f, -0.3f, -1.4f), Vector3(0.9f, -0.3f, -1.4f)}) {
    GameObject* w = engine.CreateObject("Wheel", &car->transform());
    w->transform().localPosition = p;
    auto* wc = w->AddComponent<WheelCollider>();
    wc->motorTorque = p.z < 0 ? 600 : 0;
    wc->steerAngle = p.z > 0 ? 10 : 0;
  }
  all.push_back(car);
  engine.StepFrames(40);
  all[5]->GetComponent<Rigidbody>()->AddExplosionForce(800, {9, 3, 9}, 6);
  engine.StepFrames(60);
  std::vector<float> poses;
  for (GameObject* go : all) {
    Vector3 p = go->transform().position();
    Quaternion q = go->transform().rotation();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return poses;
}

TEST(PhysicsDeterminism, TwoFreshRunsAreBitIdentical) {
  std::vector<float> first = RunScene();
  std::vector<float> second = RunScene();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // And something did happen: the pieces fell and the car moved.
  EXPECT_LT(first[1], 3.0f);
  EXPECT_GT(std::fabs(first[first.size() - 7] - 20) + std::fabs(first[first.size() - 5] - 10), 1.0f);
}

TEST_F(PhysicsTest, ASceneLoadBuildsAFreshWorldAndKeepsSurvivorsMoving) {
  Ground(0);
  GameObject* keeper = Object("Keeper", {0, 5, 0});
  Box(keeper, {1, 1, 1});
  Rigidbody* rb = Body(keeper);
  Steps(10);
  float speed = rb->velocity().y;
  physics->AfterSceneLoad();
  EXPECT_FLOAT_EQ(rb->velocity().y, speed);
  Steps(150);
  EXPECT_NEAR(keeper->transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace gw::test
