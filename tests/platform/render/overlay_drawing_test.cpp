// The UI's quads over the 3D view, and screen capture of the finished frame.
#include <gtest/gtest.h>

#include "../temp_dir.h"
#include "platform/gfx/overlay.h"
#include "png_read.h"
#include "render_fixture.h"

namespace gw::test {
namespace {

class OverlayDrawingTest : public RenderTest {
 protected:
  // Painters are registered globally and would go on drawing in later tests, so this one is
  // removed before the base class destroys the world. A painter_ of 0 means that none was added.
  void TearDown() override {
    if (painter_) gfx::Overlay::RemovePainter(painter_);
    RenderTest::TearDown();
  }
  // The lambda keeps its own copy of the quads because it runs later, while Frame() draws. Only
  // one id is remembered for TearDown, so call this at most once per test.
  void Paint(std::vector<gfx::Quad2D> quads) {
    painter_ = gfx::Overlay::AddPainter([quads] {
      for (auto& q : quads) gfx::Overlay::Submit(q);
    });
  }
  static gfx::Quad2D Quad(float x, float y, float w, float h, Color c, gfx::TextureId t = 0) {
    gfx::Quad2D q;
    q.x = x, q.y = y, q.w = w, q.h = h, q.color = c, q.texture = t;
    return q;
  }
  // Rows follow each other from the top, four bytes per pixel: in a 320 wide image (25, 25) starts
  // at byte (25 * 320 + 25) * 4 = 32100. Alpha is dropped.
  static Vector3 PixelAt(const PixelImage& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  int painter_ = 0;
};

// The quads overlap from 50 to 100, so green at (75, 75) shows that the later one wins.
TEST_F(OverlayDrawingTest, QuadsAreDrawnInSubmissionOrderFromTheTopLeft) {
  Paint({Quad(0, 0, 100, 100, {1, 0, 0, 1}), Quad(50, 50, 100, 100, {0, 1, 0, 1})});
  PixelImage img = Frame();
  EXPECT_EQ(PixelAt(img, 25, 25), Vector3(255, 0, 0));
  EXPECT_EQ(PixelAt(img, 75, 75), Vector3(0, 255, 0));
  EXPECT_EQ(PixelAt(img, 125, 125), Vector3(0, 255, 0));
  EXPECT_EQ(PixelAt(img, 200, 160), Vector3(0, 0, 0));
  // Drawing must use up the submitted quads, or they would pile up from frame to frame.
  EXPECT_TRUE(gfx::Overlay::Pending().empty());
}

TEST_F(OverlayDrawingTest, AlphaOnlyTexturesTakeTheQuadColour) {
  const uint8_t coverage[2] = {255, 0};  // left texel covered, right texel clear
  gfx::TextureId glyph = gfx::Overlay::CreateTexture(2, 1, coverage, true);
  // Each texel is stretched over 100 pixels. The samples at 10 and 190 stay far from the middle,
  // where filtering could blend the two.
  Paint({Quad(0, 0, 200, 100, {0, 0, 1, 1}, glyph)});
  PixelImage img = Frame();
  EXPECT_EQ(PixelAt(img, 10, 50), Vector3(0, 0, 255));
  EXPECT_EQ(PixelAt(img, 190, 50), Vector3(0, 0, 0));
}

TEST_F(OverlayDrawingTest, ColourTexturesAreTintedByTheQuadColour) {
  const uint8_t pixels[4] = {255, 255, 0, 255};
  gfx::TextureId yellow = gfx::Overlay::CreateTexture(1, 1, pixels, false);
  // Channels multiply: yellow (255, 255, 0) times magenta (1, 0, 1) leaves pure red.
  Paint({Quad(0, 0, 50, 50, {1, 0, 1, 1}, yellow)});
  EXPECT_EQ(PixelAt(Frame(), 25, 25), Vector3(255, 0, 0));
}

TEST_F(OverlayDrawingTest, TheCaptureIsThePngOfTheLastFrameUiIncluded) {
  TempDir dir;
  EXPECT_FALSE(renderer_->CaptureToPng(dir.path() / "early.png")) << "nothing drawn yet";
  Paint({Quad(10, 20, 30, 40, {1, 1, 1, 1})});
  PixelImage frame = Frame();
  ASSERT_TRUE(renderer_->CaptureToPng(dir.path() / "shot.png"));
  PixelImage png = ReadPng(dir.path() / "shot.png");
  EXPECT_EQ(png.width, kWidth);
  EXPECT_EQ(png.height, kHeight);
  // PNG is lossless, so the file must match the frame read back byte for byte.
  EXPECT_EQ(png.rgba, frame.rgba);
  // The quad covers rows 20 to 59. In an upside-down file row 25 would show frame row 154, which
  // is black.
  EXPECT_EQ(PixelAt(png, 15, 25), Vector3(255, 255, 255)) << "rows run from the top";
  EXPECT_EQ(PixelAt(png, 15, 65), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace gw::test
