// One physics step of a level-sized world: a 257×257 height field, 300 box bricks in walls and
// two driven four-wheeled machines. Run: gw_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"

namespace gw {
namespace {

// Members initialise in declaration order, so engine must stay above physics, which is created
// through it. The constructor then builds the whole site and runs it in, so a benchmark that makes
// its Level before its loop leaves that work untimed.
struct Level {
  Engine engine{EngineOptions{true, 0.02f, 8}};
  PhysicsWorld* physics = engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  std::vector<Rigidbody*> bricks;

  explicit Level(bool kinematicBricks) {
    // 257 samples over 256 m put one sample on each metre, so an index is the metres from the
    // corner. Heights are fractions of 40 m: 0.25 is 10 m, which the ground's y of -10 brings to
    // world 0, and the 0.01 waves are 0.4 m.
    auto data = std::make_shared<TerrainData>(257, Vector3(256, 40, 256), 0.25f);
    HeightGrid hills = data->GetHeights(0, 0, 257, 257);
    for (int z = 0; z < 257; ++z)
      for (int x = 0; x < 257; ++x)
        hills.at(z, x) = 0.25f + 0.01f * std::sin(x * 0.05f) * std::cos(z * 0.04f);
    data->SetHeights(0, 0, hills);
    GameObject* ground = engine.CreateObject("Terrain");
    ground->transform().SetPosition({-128, -10, -128});
    ground->AddComponent<TerrainCollider>()->terrainData = data;

    // Six walls of 50 bricks (10 long, 5 high) on flattened pads.
    for (int wall = 0; wall < 6; ++wall) {
      Vector3 origin(-60.0f + wall * 22, 0, 30);
      // Adding 128 turns world metres into sample indices. The first wall, at x -60, gets samples
      // 64 to 77, or -64 to -51 m, which leaves a margin around its bricks.
      HeightGrid pad = data->GetHeights(static_cast<int>(origin.x) + 128 - 4, 30 + 128 - 3, 14, 7);
      for (float& h : pad.values) h = 0.25f;
      data->SetHeights(static_cast<int>(origin.x) + 128 - 4, 30 + 128 - 3, pad);
      for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 10; ++i) {
          GameObject* b = engine.CreateObject("Brick");
          b->SetTag("Destructible");
          // Odd rows shift by half the 0.62 pitch, so bricks bridge the joints below. A centre at
          // 0.151 leaves a 1 mm gap under a 0.3 high brick, and the 0.302 row pitch leaves 2 mm,
          // so nothing starts overlapped.
          b->transform().SetPosition(origin + Vector3(i * 0.62f + (row % 2) * 0.31f, 0.151f + row * 0.302f, 0));
          b->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.3f};
          Rigidbody* rb = b->AddComponent<Rigidbody>();
          rb->isKinematic = kinematicBricks;
          bricks.push_back(rb);
        }
    }
    for (float x : {-20.0f, 20.0f}) {
      GameObject* car = engine.CreateObject("Machine");
      car->transform().SetPosition({x, 1.2f, -40});
      car->AddComponent<BoxCollider>()->size = {2.4f, 1.2f, 5};
      Rigidbody* rb = car->AddComponent<Rigidbody>();
      rb->mass = 6000;
      rb->SetCenterOfMass({0, -0.4f, 0});
      rb->drag = 0.2f;
      for (Vector3 p : {Vector3(-1.1f, -0.4f, 1.8f), Vector3(1.1f, -0.4f, 1.8f), Vector3(-1.1f, -0.4f, -1.8f),
                        Vector3(1.1f, -0.4f, -1.8f)}) {
        GameObject* w = engine.CreateObject("Wheel", &car->transform());
        w->transform().localPosition = p;
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = 0.6f;
        wc->suspensionSpring.spring = 120000;
        wc->suspensionSpring.damper = 12000;
        wc->motorTorque = 2000;
        // Only the front pair steers, so the machines drive in a curve.
        wc->steerAngle = p.z > 0 ? 8 : 0;
        wc->ConfigureVehicleSubsteps(5, 20, 20);
      }
    }
    // Let the walls settle and the machines get going.
    engine.StepFrames(300);
  }
};

void BM_PhysicsStepStandingWalls(benchmark::State& state) {
  // The argument picks dynamic (0) or kinematic (1) bricks.
  Level level(state.range(0) != 0);
  for (auto _ : state) level.physics->FixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStepStandingWalls)->Arg(0)->Arg(1)->ArgNames({"kinematic"})->Unit(benchmark::kMicrosecond);

// Every brick knocked at once: the first two seconds of the collapse.
void BM_PhysicsStepCollapsingWalls(benchmark::State& state) {
  Level level(false);
  // Each brick gets its own blast centre, about 1 m away on its -z side and slightly below, well
  // inside the radius of 5.
  for (Rigidbody* rb : level.bricks) rb->AddExplosionForce(4000, rb->transform()->position() + Vector3(0.1f, -0.2f, -1), 5);
  for (auto _ : state) level.physics->FixedStep(0.02f);
}
// 100 steps of 0.02 s make the two seconds; a free iteration count could run on into bricks
// already at rest.
BENCHMARK(BM_PhysicsStepCollapsingWalls)->Iterations(100)->Unit(benchmark::kMicrosecond);

// The dig probe's ray: from under the ground straight up, unlimited length.
void BM_PhysicsRaycastThroughTerrain(benchmark::State& state) {
  Level level(true);
  RaycastHit hit;
  float x = 0;
  for (auto _ : state) {
    // Moves the ray 0.37 m each time, wrapping past 100 back to -100, so it crosses varied cells.
    // Nothing steps the world here.
    x = x > 100 ? -100 : x + 0.37f;
    benchmark::DoNotOptimize(Physics::Raycast({x, -5, 10}, {0, 1, 0}, Physics::Infinity, hit));
  }
}
BENCHMARK(BM_PhysicsRaycastThroughTerrain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
