/*
 * Loads sprites by name and checks their coverage pixels, then the textures made from them. The
 * shape and arrow suites run once per name, sampling for solid and clear spots rather than
 * comparing whole images. The texture test swaps in a counting uploader, so it needs no graphics
 * device.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/sprite.h"
#include "platform/ui/sprite_shapes.h"

namespace gw::test {
namespace {

class SpriteShapes : public ::testing::TestWithParam<std::string> {};

TEST_P(SpriteShapes, EachDrawsAShapeThatNeitherFillsNorMissesTheSquare) {
  std::shared_ptr<Sprite> s = Sprite::Load(GetParam());
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(GetParam(), s->name);
  ASSERT_EQ(static_cast<size_t>(s->size * s->size), s->pixels().size());
  auto [lo, hi] = std::minmax_element(s->pixels().begin(), s->pixels().end());
  EXPECT_LT(*lo, 40);
  EXPECT_GT(*hi, 200);
  // Comparing shared pointers compares addresses, so an equal copy would fail.
  EXPECT_EQ(s, Sprite::Load(GetParam())) << "one sprite per name";
}

INSTANTIATE_TEST_SUITE_P(All, SpriteShapes, ::testing::ValuesIn(SpriteShapeNames()));

TEST(Sprite, CircleIsSolidInsideAndClearAtTheCorners) {
  std::shared_ptr<Sprite> c = Sprite::Load("circle");
  int n = c->size;
  EXPECT_EQ(255, c->pixels()[(n / 2) * n + n / 2]);
  EXPECT_EQ(0, c->pixels()[0]);
  EXPECT_EQ(0, c->pixels()[n * n - 1]);
}

// Coverage at a point of the unit square (y down).
int CoverageAt(Sprite& s, Vector2 p) {
  // Maps -1..1 to a column: at size 64, 0.6 gives 51, while 1 gives 64, one past the end, which
  // the clamp brings back to 63.
  int col = std::clamp(static_cast<int>((p.x + 1) / 2 * s.size), 0, s.size - 1);
  int row = std::clamp(static_cast<int>((p.y + 1) / 2 * s.size), 0, s.size - 1);
  return s.pixels()[row * s.size + col];
}

struct ArrowCase {
  const char* name;
  Vector2 pointing;  // on screen, y down
};

class SpriteArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(SpriteArrows, PointTheWayTheirNamesSay) {
  std::shared_ptr<Sprite> s = Sprite::Load(GetParam().name);
  ASSERT_NE(nullptr, s);
  // For arrow_up the samples are (0, -0.6), near the top, and (0, 0.65), near the bottom.
  EXPECT_GT(CoverageAt(*s, GetParam().pointing * 0.6f), 200) << "the tip";
  EXPECT_LT(CoverageAt(*s, GetParam().pointing * -0.65f), 50) << "behind the base";
}

INSTANTIATE_TEST_SUITE_P(All, SpriteArrows,
                         ::testing::Values(ArrowCase{"arrow_right", {1, 0}}, ArrowCase{"arrow_left", {-1, 0}},
                                           ArrowCase{"arrow_up", {0, -1}}, ArrowCase{"arrow_down", {0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sprite, WhiteIsThePlainQuadAndUnknownNamesAreRefused) {
  std::shared_ptr<Sprite> white = Sprite::Load("white");
  ASSERT_NE(nullptr, white);
  EXPECT_EQ(0u, white->texture());
  EXPECT_EQ(nullptr, Sprite::Load("no_such_sprite"));
}

TEST(Sprite, TexturesAreMadeOnceAndAgainAfterBeingForgotten) {
  int uploads = 0;
  gfx::Overlay::SetUploader([&](int, int, const uint8_t*, bool alphaOnly) {
    EXPECT_TRUE(alphaOnly);
    return static_cast<gfx::TextureId>(100 + ++uploads);
  });
  // Drops textures that earlier tests may have left, or the first texture() call might upload
  // nothing and the count would be off.
  Sprite::ForgetTextures();
  std::shared_ptr<Sprite> s = Sprite::Load("star");
  gfx::TextureId first = s->texture();
  EXPECT_EQ(first, s->texture());
  EXPECT_EQ(1, uploads);
  Sprite::ForgetTextures();
  // The sprite held since before the forgetting uploads again on demand: id 101 first, now 102.
  EXPECT_NE(first, s->texture());
  EXPECT_EQ(2, uploads);
  // The uploader refers to the local count, so it must not stay registered after this test
  // returns.
  gfx::Overlay::SetUploader(nullptr);
}

}  // namespace
}  // namespace gw::test
