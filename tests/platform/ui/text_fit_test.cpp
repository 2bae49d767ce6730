// A one-line label too wide for its rect is drawn smaller until it fits on one line; one that
// fits, and a wrapping label, keep their size.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/ui/text.h"
#include "platform/ui/ui_draw.h"
#include "test_world.h"

namespace gw::test {
namespace {

// width is in screen pixels, while the font size in the test is in canvas units.
struct FitCase {
  const char* name;
  std::string text;
  bool oneLine;
  float width;
  bool shrinks;
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, ShrinksOnlyAOneLineTextThatIsTooWide) {
  const FitCase& c = GetParam();
  TestWorld w;
  Text* t = w.Create("Label")->AddComponent<Text>();
  t->text = c.text;
  t->fontSize = 20;
  t->oneLine = c.oneLine;
  // A canvas scale of 1.5 turns the font size of 20 into 30 pixels, the size expected of a text
  // that does not shrink.
  const UiLayout layout{{0, 0, c.width, 30}, 1.5f};
  const float size = t->PixelSize(layout);
  if (!c.shrinks) {
    EXPECT_FLOAT_EQ(30, size);
    return;
  }
  EXPECT_LT(size, 30);
  EXPECT_GE(size, 15) << "never below half its size";
  // The unlimited width stops the measurement from wrapping, so x is the length of the whole text
  // on one line.
  const float drawn = MeasureText(c.text, {size, false, t->color, t->alignment}, std::numeric_limits<float>::max()).x;
  EXPECT_LE(drawn, c.width) << "fits the rect on one line";
  // For a 700 pixel rect the text has to end up between 630 and 700 wide.
  EXPECT_GT(drawn, 0.9f * c.width) << "and is not made smaller than it needs";
}

// Shared by a one-line and a wrapping case, so the oneLine flag is the one difference between
// them.
const std::string kJob = "Drive the dumper truck along the checkpoints and bring the barrels to the zone.";

INSTANTIATE_TEST_SUITE_P(Cases, TextFit,
                         ::testing::Values(FitCase{"LongOneLine", kJob, true, 700, true},
                                           FitCase{"ShortOneLine", "Park", true, 700, false},
                                           FitCase{"LongWrapping", kJob, false, 700, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::test
