// One frame (one 0.02 s physics step and the frame steps) of a site with four working machines
// from their prefabs: a dumper truck tipping its bed, a forklift running its fork up and down, a
// bulldozer working its blade on the slider, and an excavator, on a level-sized ground with a
// delivery area. Run: gw_bench --benchmark_filter=MachineTools
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/level_keys.h"
#include "machines/dumper_tool_working.h"
#include "machines/forklift.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/scene_loader.h"
#include "platform/ui/slider.h"

namespace gw {
namespace {

struct Site {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gw_bench_tools_" + std::to_string(getpid()));
  Engine engine{EngineOptions{true, 0.02f, 8}};
  DumperToolWorking* bed = nullptr;
  Forklift* lift = nullptr;
  Slider* blade = nullptr;

  Site() {
    std::filesystem::create_directories(dir);
    Prefs::Open(dir / "prefs.sqlite");
    Prefs::SetInt(keys::kPlayLevelNumber, 17);  // a blade level; the bed and fork work in any
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {320, 1, 320};
    GameObject* slider = engine.CreateObject("BladeSlider");
    slider->SetTag("Slider");
    blade = slider->AddComponent<Slider>();
    blade->minValue = 6;
    blade->maxValue = -20;
    Place("dumper_truck", {0, 0.05f, 0});
    Place("forklift", {12, 0.05f, 0});
    Place("bulldozer", {-12, 0.05f, 0});
    Place("excavator", {0, 0.05f, 20});
    engine.StepFrames(100);  // settle on the suspension
    bed = DumperToolWorking::instance;
    for (Behaviour* b : engine.FindComponents("Forklift")) lift = static_cast<Forklift*>(b);
  }
  ~Site() {
    engine.DestroyAll();
    Prefs::Close();
    std::filesystem::remove_all(dir);
  }
  void Place(const std::string& prefab, const Vector3& at) {
    if (GameObject* original = SceneLoader::PrefabTemplate(prefab)) Instantiate(original, at, kIdentity);
  }
  // The tools keep moving: the bed tips and lowers, the fork runs, the blade sweeps.
  void Work(int frame) {
    const bool up = (frame / 100) % 2 == 0;
    if (bed) {
      bed->Dwon = up;
      bed->Up = !up;
    }
    if (lift) {
      lift->FokrUP(up);
      lift->FokrDown(!up);
    }
    blade->SetValue(up ? 6.0f : -20.0f + (frame % 100) * 0.26f);
  }
};

void BM_MachineToolsFrame(benchmark::State& state) {
  Site site;
  int frame = 0;
  for (auto _ : state) {
    site.Work(frame++);
    site.engine.StepFrames(1);
  }
  state.SetLabel(site.bed && site.lift ? "bed, fork, blade working" : "a machine tool is missing");
}
BENCHMARK(BM_MachineToolsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
