/*
 * Turns the collected scene into one finished picture per frame and hands it to the window. Render
 * decides whether the frame is drawn at all, DrawNow does the work, and EndFrame presents the
 * result. Within DrawNow the shadow map comes first, then each camera's part of the shared
 * off-screen target, then edge smoothing, the UI quads and any queued screenshots. The passes
 * share one GPU cache and the GL state, so their order matters.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/game_object.h"
#include "platform/gfx/overlay.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/frame_lights.h"
#include "platform/render/frame_target.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/mesh_pass.h"
#include "platform/render/overlay_pass.h"
#include "platform/render/particle_pass.h"
#include "platform/render/png_file.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_map.h"
#include "platform/render/sky_pass.h"
#include "platform/render/terrain_pass.h"
#include "platform/render/window.h"
#include "platform/screen.h"

namespace gw {

// ShadowMap makes and deletes GL objects in its constructor and destructor, so the GL context has
// to be current both when this is built and when it is destroyed. Members are destroyed in reverse
// order, so the cache outlives the passes below it.
struct Renderer::Passes {
  GpuCache cache;
  FrameTarget target;
  ShadowMap shadow;
  MeshPass meshes;
  TerrainPass terrain;
  SkyPass sky;
  ParticlePass particles;
  OverlayPass overlay;
};

Renderer::Renderer(Window& window) : window_(window), passes_(std::make_unique<Passes>()) {
  gfx::Overlay::SetUploader([this](int w, int h, const uint8_t* pixels, bool alphaOnly) {
    return passes_->overlay.CreateTexture(w, h, pixels, alphaOnly);
  });
}

// The uploader captures this, so it is withdrawn while passes_ still exists.
Renderer::~Renderer() { gfx::Overlay::SetUploader(nullptr); }

void Renderer::Render() {
  drawnThisFrame_ = false;
  if (onlyForCaptures_ && captures_.empty()) {
    // Quads queued for a skipped frame would otherwise pile up and appear in the next one drawn.
    gfx::Overlay::Pending().clear();
    return;
  }
  DrawNow();
}

void Renderer::DrawNow() {
  Passes& p = *passes_;
  // At least one pixel each way, so a window of size zero still gives a valid target.
  const int w = std::max(1, Screen::width), h = std::max(1, Screen::height);
  if (framesDrawn_ % 120 == 0) p.cache.Prune();
  p.meshes.Collect(p.cache);
  p.terrain.Collect();
  FrameLights lights = FrameLights::Gather();
  std::vector<Camera*> cameras = Camera::AllByDepth();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  // The view matrix mirrors z, so outward faces reach the screen clockwise.
  glFrontFace(GL_CW);

  // The shadow covers the ground ahead of the camera drawn last (the one on top).
  if (lights.shadowed && !cameras.empty()) {
    // The focus lies three quarters of the map's half-width ahead, which leaves the eye itself
    // inside the map's width.
    const Transform& eye = *cameras.back()->transform();
    Vector3 focus = eye.position() + eye.forward() * (ShadowMap::kHalfExtent * 0.75f);
    View lightView = ShadowMap::LightView(lights.directions.front(), focus);
    p.meshes.DrawShadow(p.shadow, lightView);
    lights.shadowMatrix = ShadowMap::TextureMatrix(lightView);
    lights.shadowTexel = 1.0f / ShadowMap::kSize;
  }

  // The shadow pass leaves its own framebuffer and viewport set, so the target is bound after it.
  p.target.Bind(w, h);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  p.shadow.BindTexture(GL_TEXTURE1);
  for (Camera* camera : cameras) DrawCamera(*camera, lights);

  // The UI goes over the smoothed scene, so its text stays sharp.
  p.target.SmoothEdges();
  // Back to the full frame: the last camera may have left a smaller viewport.
  glViewport(0, 0, w, h);
  gfx::Overlay::RunPainters();
  p.overlay.Draw(gfx::Overlay::Pending(), w, h);
  gfx::Overlay::Pending().clear();
  ++framesDrawn_;
  drawnThisFrame_ = true;
  // Captures are read after the overlay, so they include the UI. The list is emptied even when a
  // write fails, so a failed capture is not tried again.
  for (const auto& path : captures_) {
    if (WritePng(path, ReadFrame())) log::Info("screenshot saved as {}", path.string());
    else log::Error("could not save the screenshot {}", path.string());
  }
  captures_.clear();
}

void Renderer::DrawCamera(Camera& camera, const FrameLights& lights) {
  Passes& p = *passes_;
  const ViewportRect& r = camera.rect;
  const int w = p.target.width(), h = p.target.height();
  // Both edges are cut to whole pixels from fractions of the target, so neighbours share an edge
  // without gap or overlap: at 1281 wide, a left half covers 0 to 640 and a right half 640 to
  // 1281.
  int x0 = std::clamp(static_cast<int>(r.x * w), 0, w), y0 = std::clamp(static_cast<int>(r.y * h), 0, h);
  int x1 = std::clamp(static_cast<int>((r.x + r.width) * w), 0, w);
  int y1 = std::clamp(static_cast<int>((r.y + r.height) * h), 0, h);
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  // glClear ignores the viewport but obeys the scissor; without it, this camera's clear would wipe
  // the others' pictures.
  glEnable(GL_SCISSOR_TEST);

  // A camera set to Skybox with no sky material keeps its plain clearColor.
  const Material* sky = camera.clearFlags == ClearFlags::Skybox ? RenderSettings::skybox.get() : nullptr;
  if (camera.clearFlags == ClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    Color c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
  View view(camera.ViewMatrix(), camera.ProjectionMatrix(aspect), camera.transform()->position());
  // Meshes before the ground: the ground they hide is then not shaded at all.
  p.meshes.DrawOpaque(view, lights, p.cache);
  p.terrain.Draw(view, lights, p.cache);
  // The sky comes before the see-through meshes, which need it already behind them to blend with.
  if (sky) p.sky.Draw(view, *sky, p.cache);
  p.meshes.DrawTransparent(view, lights, p.cache);
  p.particles.Draw(view);
  // Left on, the scissor would also crop the overlay and the next frame's shadow clears and
  // copies.
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::EndFrame() {
  // A skipped frame is not presented either.
  if (!drawnThisFrame_) return;
  if (!window_.offscreen()) passes_->target.CopyToWindow(Screen::width, Screen::height);
  window_.Present();
}

PixelImage Renderer::ReadFrame() const { return passes_->target.Read(); }

void Renderer::CaptureAfterDrawing(std::filesystem::path path) { captures_.push_back(std::move(path)); }

bool Renderer::CaptureToPng(const std::filesystem::path& path) {
  if (framesDrawn_ == 0) return false;
  return WritePng(path, ReadFrame());
}

}  // namespace gw
