// Cost of one frame of physics and machine tools on a level-sized site: the excavator digging
// with its arm sticks held, a dumper truck and a bulldozer driving, on a 1 km height field.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_loader.h"

namespace gw {
namespace {

const char* kSite = R"({"objects": [
  {"name": "Ground", "tag": "terrain", "position": [-512, -2, -512], "components": [{"type": "TerrainCollider", "terrainData": "dig_sample"}]},
  {"prefab": "excavator", "name": "Excavator", "position": [0, 0.05, 0]},
  {"prefab": "dumper_truck", "name": "Dumper", "position": [12, 0.05, 0]},
  {"prefab": "bulldozer", "name": "Dozer", "position": [-12, 0.05, 0]},
  {"name": "Trees", "prefab": "tree", "position": [-60, 0, 40], "repeat": {"count": [12, 1, 3], "spacing": [10, 0, 12]}}]})";

void FrameWithWorkingExcavator(benchmark::State& state) {
  Engine engine;
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  std::string error;
  if (!SceneLoader::Load(json::parse(kSite), "bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Input::Reset();
  Input::SetButton("Throttle", true);  // the truck and the dozer drive
  engine.StepFrames(2);
  int frame = 0;
  for (auto _ : state) {
    // The arm swings and rocks its boom and bucket in and out of the ground.
    float phase = (frame++ / 120) % 2 == 0 ? 1.0f : -1.0f;
    Input::SetAxis("Vertical1", phase);
    Input::SetAxis("Vertical3", -phase);
    Input::SetAxis("Horizontal3", phase);
    Input::SetAxis("Horizontal1", 1);
    engine.Step(1.0f / 60.0f);
  }
  Input::Reset();
}
BENCHMARK(FrameWithWorkingExcavator)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
