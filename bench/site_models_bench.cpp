// Frame time of the game's own models drawn offscreen at 1280×720 in the snow look: three
// machines with their drivers, workers on foot, trees, cones, barriers, fences, containers and
// two brick walls, all from the prefabs of data/. Pointing GROUNDWORK_DATA_DIR at another copy
// of data/ measures that copy's models with the same binary, so two versions of the models
// compare on equal terms. Reports the median and the 99th percentile of the frame times.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "common/level_keys.h"
#include "drawn_frames.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene_loader.h"

namespace {

using namespace gw;
using json = nlohmann::json;

json Place(const std::string& prefab, float x, float z, float yaw = 0) {
  return {{"prefab", prefab}, {"position", {x, 0, z}}, {"rotation", {0, yaw, 0}}};
}

// A site seen from behind and above, as the chase camera sees a level.
json SiteScene() {
  json objects = json::array();
  objects.push_back({{"name", "Sun"}, {"rotation", {50, 30, 0}},
                     {"components", {{{"type", "Light"}, {"lightType", "directional"}, {"shadows", true}}}}});
  objects.push_back({{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"scale", {200, 1, 200}},
                     {"components", {{{"type", "BoxCollider"}}, {{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", "ground_snow"}}}}});
  objects.push_back({{"name", "Camera"}, {"position", {0, 6, -14}}, {"rotation", {16, 0, 0}},
                     {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}});
  objects.push_back(Place("dumper_truck", 0, 0));
  objects.push_back(Place("bulldozer", -7, 8, 20));
  objects.push_back(Place("excavator", 7, 10, -30));
  for (int i = 0; i < 4; ++i) objects.push_back(Place("worker_figure", -3.0f + 2.0f * i, -5, 180));
  for (int i = 0; i < 20; ++i) objects.push_back(Place("tree", (i % 2 ? 1 : -1) * (12.0f + i % 3 * 4), -6.0f + 5.0f * (i / 2)));
  for (int i = 0; i < 20; ++i) objects.push_back(Place("cone", (i % 2 ? 1 : -1) * 3.5f, -8.0f + 3.0f * (i / 2)));
  for (int i = 0; i < 6; ++i) objects.push_back(Place("barrier", -5.0f + 2.2f * i, 20));
  for (int i = 0; i < 6; ++i) objects.push_back(Place("fence", -10.0f + 4.0f * i, 26));
  objects.push_back(Place("container", -12, 18, 90));
  objects.push_back(Place("container", 13, 20, 90));
  for (float x : {-4.0f, 2.0f})
    objects.push_back({{"name", "Wall"}, {"prefab", "brick"}, {"position", {x, 0.15, 14}},
                       {"repeat", {{"count", {6, 4, 1}}, {"spacing", {0.6, 0.3, 0.3}}}}});
  return {{"objects", objects}};
}

void BM_SiteModelsFrame(benchmark::State& state) {
  struct Store {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gw_site_bench_" + std::to_string(getpid()));
    Store() {
      std::filesystem::create_directories(dir);
      Prefs::Open(dir / "prefs.sqlite");
    }
    ~Store() {
      Prefs::Close();
      std::filesystem::remove_all(dir);
    }
  } store;
  Prefs::SetInt(keys::kModeNo, 1);  // the snow look: snow lies on the models
  Engine engine;
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  Renderer* renderer = bench::AddOffscreenRenderer(state, engine);
  if (!renderer) return;
  std::string error;
  if (!SceneLoader::Load(SiteScene(), "site_models", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.StepFrames(60);  // shaders compiled, machines settled on their wheels
  glFinish();

  bench::TimeDrawnFrames(state, engine, *renderer);
  state.counters["meshes"] = static_cast<double>(MeshRenderer::All().size());
  engine.DestroyAll();
}

BENCHMARK(BM_SiteModelsFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

}  // namespace
