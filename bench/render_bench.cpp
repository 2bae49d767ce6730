// Frame time of a level-sized scene drawn offscreen at 1280×720 (on CI: Mesa's software
// renderer): terrain of 257×257 samples, 300 bricks, 3 machines, falling snow and a HUD.
// Reports the median and the 99th percentile of the frame times; the aim is a median under 16.7 ms.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

#include "drawn_frames.h"
#include "../tests/platform/render/sample_scene.h"
#include "platform/gfx/overlay.h"
#include "platform/render/renderer.h"

namespace {

using namespace gw;

// About what the play scene's HUD submits: panels, buttons, a joystick and lines of text.
int AddHudPainter() {
  std::vector<uint8_t> atlas(256 * 256);
  for (size_t i = 0; i < atlas.size(); ++i) atlas[i] = (i / 7) % 3 ? 255 : 0;
  gfx::TextureId glyphs = gfx::Overlay::CreateTexture(256, 256, atlas.data(), true);
  return gfx::Overlay::AddPainter([glyphs] {
    for (int i = 0; i < 12; ++i) {
      gfx::Quad2D button;
      button.x = 20.0f + (i % 6) * 110, button.y = 560.0f + (i / 6) * 70, button.w = 96, button.h = 56;
      button.color = Color(0.1f, 0.1f, 0.1f, 0.6f);
      gfx::Overlay::Submit(button);
    }
    for (int i = 0; i < 120; ++i) {
      gfx::Quad2D glyph;
      glyph.x = 20.0f + (i % 60) * 12, glyph.y = 20.0f + (i / 60) * 24, glyph.w = 11, glyph.h = 20;
      glyph.texture = glyphs;
      glyph.u0 = (i % 16) / 16.0f, glyph.u1 = glyph.u0 + 1 / 16.0f, glyph.v1 = 1 / 16.0f;
      gfx::Overlay::Submit(glyph);
    }
  });
}

void BM_LevelSizedFrame(benchmark::State& state) {
  Engine engine;
  Renderer* renderer = bench::AddOffscreenRenderer(state, engine);
  if (!renderer) return;
  test::SampleSceneOptions o;
  o.look = test::Look::Snow;
  o.terrainResolution = 257;
  o.terrainSize = Vector3(256, 20, 256);
  o.bricks = 300;
  o.machines = 3;
  test::SampleScene::Build(engine, o);
  int hud = AddHudPainter();
  engine.StepFrames(120);  // shaders compiled, snow at its full density
  glFinish();

  bench::TimeDrawnFrames(state, engine, *renderer);
  gfx::Overlay::RemovePainter(hud);
}

BENCHMARK(BM_LevelSizedFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

}  // namespace
