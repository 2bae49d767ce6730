// F9 writes the next free "screenshot<n>.png" into the pictures folder.
#include <gtest/gtest.h>

#include <fstream>

#include "level/take_screenshot.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window_subsystem.h"
#include "platform/temp_dir.h"
#include "test_world.h"

namespace gw::test {
namespace {

// An engine with an offscreen window, a renderer and a camera, so that a key press gives a real
// picture in a temporary folder.
class TakeScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSubsystem* windows = nullptr;
    try {
      WindowOptions options;
      options.offscreen = true;
      options.width = 64;
      options.height = 48;
      windows = world_.engine.AddSubsystem(std::make_unique<WindowSubsystem>(options));
    } catch (const std::runtime_error& e) {
      // The skip also returns from SetUp(), so the null window pointer is not used below, and the
      // test body doesn't run.
      GTEST_SKIP() << "no offscreen OpenGL here: " << e.what();
    }
    // The renderer is built on the window, so the window has to come first.
    world_.engine.AddSubsystem(std::make_unique<Renderer>(windows->window()));
    world_.Create("Camera")->AddComponent<Camera>();
    world_.Create("Shots")->AddComponent<TakeScreenshot>()->SetFolder(folder_.path());
    world_.Frames(1);
  }
  // The text marks a file as one that was there before, which lets a test see whether it was
  // overwritten.
  void Touch(const std::string& name) { std::ofstream(folder_.path() / name) << "taken before"; }
  bool Has(const std::string& name) { return std::filesystem::exists(folder_.path() / name); }
  int Pictures() {
    int n = 0;
    // Adds 1 for each entry ending in .png, so files made by Touch() count as well.
    for (auto& entry : std::filesystem::directory_iterator(folder_.path())) n += entry.path().extension() == ".png";
    return n;
  }
  // Down for one frame, then up for one, so that presses in a row are separate presses.
  void PressF9() {
    Input::TapKey("f9");
    world_.Frames(2);
  }

  TestWorld world_;
  TempDir folder_;
};

TEST_F(TakeScreenshotTest, TheFirstPictureIsNumberOne) {
  PressF9();
  EXPECT_TRUE(Has("screenshot1.png"));
  EXPECT_EQ(Pictures(), 1);
}

TEST_F(TakeScreenshotTest, WithPicturesOneAndTwoThereTheNextIsThree) {
  Touch("screenshot1.png");
  Touch("screenshot2.png");
  PressF9();
  EXPECT_TRUE(Has("screenshot3.png"));
  EXPECT_EQ(Pictures(), 3);
  std::ifstream first(folder_.path() / "screenshot1.png");
  std::string text;
  std::getline(first, text);
  EXPECT_EQ(text, "taken before") << "an existing picture is never overwritten";
}

TEST_F(TakeScreenshotTest, TheCountSkipsTakenNumbersAndGoesOnFromThere) {
  Touch("screenshot1.png");
  Touch("screenshot3.png");
  // 1 and 3 are taken, so the first press gets 2. The second finds 3 taken and gets 4.
  PressF9();
  EXPECT_TRUE(Has("screenshot2.png"));
  PressF9();
  EXPECT_TRUE(Has("screenshot4.png"));
  EXPECT_EQ(Pictures(), 4);
}

TEST_F(TakeScreenshotTest, HoldingTheKeyTakesOnePicture) {
  Input::SetKey("f9", true);
  // The key stays down over five frames; a picture belongs to the press, not to each frame it is
  // held.
  world_.Frames(5);
  Input::SetKey("f9", false);
  world_.Frames(1);
  EXPECT_EQ(Pictures(), 1);
}

}  // namespace
}  // namespace gw::test
