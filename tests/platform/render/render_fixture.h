#pragma once
// A test world that draws offscreen. Without an OpenGL 3.3 context on the machine the test is
// skipped with the reason.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window_subsystem.h"
#include "test_world.h"

namespace gw::test {

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    RenderSettings::skybox = nullptr;
    world_ = std::make_unique<TestWorld>();
    try {
      WindowOptions options;
      options.offscreen = true;
      options.width = kWidth;
      options.height = kHeight;
      windows_ = world_->engine.AddSubsystem(std::make_unique<WindowSubsystem>(options));
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no offscreen OpenGL here: " << e.what();
    }
    // Past this point a failure (a shader that does not compile) is a real one.
    renderer_ = world_->engine.AddSubsystem(std::make_unique<Renderer>(windows_->window()));
  }
  void TearDown() override {
    world_.reset();
    RenderSettings::skybox = nullptr;
  }

  Engine& engine() { return world_->engine; }
  PixelImage Frame(int frames = 1) {
    world_->Frames(frames);
    return renderer_->ReadFrame();
  }

  std::unique_ptr<TestWorld> world_;
  WindowSubsystem* windows_ = nullptr;
  Renderer* renderer_ = nullptr;
};

// Mean colour (0..255 per channel) of a rectangle given in fractions of the image.
inline Vector3 MeanColor(const PixelImage& img, float x0, float y0, float x1, float y1) {
  Vector3 sum(0);
  int n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x, ++n) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      sum += Vector3(p[0], p[1], p[2]);
    }
  return n ? sum / static_cast<float>(n) : sum;
}

inline float Brightness(const Vector3& c) { return (c.r + c.g + c.b) / 3; }

// Where a world point lands in a camera's full-screen picture, in fractions from the top-left.
inline Vector2 ScreenFraction(const Camera& cam, const Vector3& world, float aspect) {
  glm::vec4 clip = cam.ProjectionMatrix(aspect) * cam.ViewMatrix() * glm::vec4(world, 1);
  return {clip.x / clip.w * 0.5f + 0.5f, 0.5f - clip.y / clip.w * 0.5f};
}

// Mean colour of a small square around a point given in fractions.
inline Vector3 ColorAt(const PixelImage& img, Vector2 at) {
  const float r = 0.01f;
  return MeanColor(img, at.x - r, at.y - r, at.x + r, at.y + r);
}

inline float MeanDifference(const PixelImage& a, const PixelImage& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
  return a.rgba.empty() ? 0 : static_cast<float>(sum / static_cast<double>(a.rgba.size()));
}

}  // namespace gw::test
