// The cost of digging and of a wall falling down.
//   BM_DigStamp/N: one frame in which the bucket digs, on an N×N height map: the height and
//     paint stamps, the physics step that takes in the edit, and the GPU update of the drawn
//     terrain (offscreen). Only the brush-sized rectangle is touched, so the cost must not grow
//     with N.
//   BM_WallCollapse300: one physics step during the first two seconds after a wall of 300 bricks
//     (30 long, 10 high) is blasted, every brick carrying its settling check.
//   BM_WallSupport: the look for bricks left with nothing under them, after one knock out of a
//     standing wall of 32 or 300 bricks.
// Run: gw_bench --benchmark_filter='DigStamp|WallCollapse|WallSupport'
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <stdexcept>

#include "machines/excavator_diging.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/terrain_mesh.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/render/window_subsystem.h"
#include "terrain/digg.h"
#include "terrain/dwg_collider_enabler.h"
#include "terrain/dwg_physics_check.h"
#include "terrain/texture_changer.h"
#include "terrain/wall_support.h"

namespace gw {
namespace {

void BM_DigStamp(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine{EngineOptions{true, 0.02f, 8}};
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  try {
    WindowOptions options;
    options.offscreen = true;
    engine.AddSubsystem(std::make_unique<WindowSubsystem>(options));
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  // Half a metre between samples, whatever the size of the map.
  const float side = 0.5f * (n - 1);
  auto data = std::make_shared<TerrainData>(n, Vector3(side, 20, side), 0.5f, n - 1, 3);
  GameObject* ground = engine.CreateObject("Ground");
  ground->SetTag("terrain");
  ground->AddComponent<TerrainCollider>()->terrainData = data;
  ground->AddComponent<TerrainRenderer>()->terrainData = data;
  ground->SetActive(false);
  auto* digg = ground->AddComponent<Digg>();
  digg->DiggTexture = Texture2D::Load("dig_brush");
  auto* paint = ground->AddComponent<TextureChanger>();
  paint->tex = Texture2D::Load("paint_brush");
  ground->SetActive(true);
  TerrainMesh mesh(data);
  engine.StepFrames(2);
  ExcavatorDiging::isdigg = true;
  float x = 0;
  for (auto _ : state) {
    x = x > 20 ? 0 : x + 0.7f;
    ExcavatorDiging::hitPoint = Vector3(side / 2 + x, 9, side / 2);
    engine.StepFrames(1);
    mesh.Refresh(*data);
    glFinish();
  }
  ExcavatorDiging::isdigg = false;
}
BENCHMARK(BM_DigStamp)->Arg(129)->Arg(257)->Arg(513)->Arg(1025)->Unit(benchmark::kMicrosecond);

void BM_WallCollapse300(benchmark::State& state) {
  Engine engine{EngineOptions{true, 0.02f, 8}};
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {80, 1, 80};
  std::vector<Rigidbody*> bricks;
  for (int row = 0; row < 10; ++row)
    for (int i = 0; i < 30; ++i) {
      GameObject* b = engine.CreateObject("Brick");
      b->transform().SetPosition({-9.3f + i * 0.62f + (row % 2) * 0.31f, 0.151f + row * 0.302f, 0});
      b->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.3f};
      Rigidbody* rb = b->AddComponent<Rigidbody>();
      rb->isKinematic = true;
      b->AddComponent<DWGPhysicsCheck>();
      bricks.push_back(rb);
    }
  engine.StepFrames(1);
  // Knocked as the ram does: released, mass 1, drag 2, pushed from where the blade met the wall.
  for (Rigidbody* rb : bricks) {
    rb->isKinematic = false;
    rb->mass = 1;
    rb->drag = 2;
    rb->AddExplosionForce(500, Vector3(0, 0.6f, -0.6f), 5);
  }
  for (auto _ : state) engine.StepFrames(1);  // its settling checks, then one physics step
}
BENCHMARK(BM_WallCollapse300)->Iterations(100)->Unit(benchmark::kMicrosecond);

// The look over a standing wall (8 x 4 as in the levels, or 30 x 10) that follows each knock:
// which bricks still rest on something. Here nothing comes loose, so every knock pays the whole
// look.
void BM_WallSupport(benchmark::State& state) {
  const int wide = static_cast<int>(state.range(0)), high = static_cast<int>(state.range(1));
  Engine engine{EngineOptions{true, 0.02f, 8}};
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {80, 1, 80};
  GameObject* wall = engine.CreateObject("Wall");
  GameObject* knocked = nullptr;
  for (int row = 0; row < high; ++row)
    for (int i = 0; i < wide; ++i) {
      GameObject* b = engine.CreateObject("Brick", &wall->transform());
      b->SetTag("Destructible");
      b->transform().SetPosition({-9.3f + i * 0.62f + (row % 2) * 0.31f, 0.151f + row * 0.302f, 0});
      b->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.3f};
      b->AddComponent<Rigidbody>()->isKinematic = true;
      b->AddComponent<DWGColliderEnabler>();
      knocked = b;
    }
  engine.StepFrames(1);
  for (auto _ : state) LoosenUnheldBricks(*knocked);
}
BENCHMARK(BM_WallSupport)->Args({8, 4})->Args({30, 10})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
