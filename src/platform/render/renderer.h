#pragma once
// Draws the scene each frame: every enabled camera by depth (meshes, terrain, sky, see-through
// meshes, particles), then the UI's overlay quads on top; shows the frame in the window.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/render/pixel_image.h"

namespace gw {

class Window;
class Camera;
struct FrameLights;

class Renderer : public Subsystem {
 public:
  // Needs the window's GL context current; throws std::runtime_error if a shader fails.
  explicit Renderer(Window& window);
  ~Renderer() override;

  void Render() override;
  void EndFrame() override;

  // The last drawn frame, UI included, written as a PNG (the screen capture). False before the
  // first frame or when the file cannot be written.
  bool CaptureToPng(const std::filesystem::path& path);
  // Writes this frame as a PNG once it is drawn (the F9 key); logs where it went.
  void CaptureAfterDrawing(std::filesystem::path path);
  // A headless run that only wants pictures draws just the frames it captures, and the frame
  // `DrawNow` asks for; everything else runs as before.
  void SetDrawOnlyForCaptures(bool on) { onlyForCaptures_ = on; }
  void DrawNow();
  // The last drawn frame's pixels, rows from the top.
  PixelImage ReadFrame() const;
  int framesDrawn() const { return framesDrawn_; }

 private:
  struct Passes;
  void DrawCamera(Camera& camera, const FrameLights& lights);

  Window& window_;
  std::unique_ptr<Passes> passes_;
  int framesDrawn_ = 0;
  bool onlyForCaptures_ = false;
  bool drawnThisFrame_ = false;
  std::vector<std::filesystem::path> captures_;
};

}  // namespace gw
