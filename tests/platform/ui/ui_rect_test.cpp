/*
 * Checks where UI elements land on the screen and how the canvas scales them. Anchors, pivots and
 * offsets are given with y pointing up, while the expected rectangles are measured from the top
 * left with y pointing down, so the numbers flip y. A case builds a canvas and its elements in a
 * UiWorld, fills in the UiRect fields and compares what LayoutOf works out. The world's
 * constructor sets the screen to 1280x720, so a test that wants another size must set it after
 * building the world.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  ScreenRect expected;  // on a 1280x720 screen, canvas scale 1
};

class UiRectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(UiRectLayout, PlacesTheRectOnTheScreen) {
  const RectCase& c = GetParam();
  UiWorld w;
  GameObject* canvas = w.Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* go = w.Create("Element", canvas);
  auto* r = go->AddComponent<UiRect>();
  r->anchorMin = c.anchorMin;
  r->anchorMax = c.anchorMax;
  r->pivot = c.pivot;
  r->anchoredPosition = c.anchoredPosition;
  r->sizeDelta = c.sizeDelta;
  ScreenRect got = UiRect::LayoutOf(go).rect;
  EXPECT_FLOAT_EQ(c.expected.x, got.x);
  EXPECT_FLOAT_EQ(c.expected.y, got.y);
  EXPECT_FLOAT_EQ(c.expected.w, got.w);
  EXPECT_FLOAT_EQ(c.expected.h, got.h);
}

// PivotOffCentre worked through: both anchors put the pivot at the screen centre, (640, 360). It
// lies 0.25 of the width from the left, so x = 640 - 25 = 615, and 0.75 of the height from the
// bottom, which is 25 below the top edge, so y = 360 - 25 = 335. Where the anchors are apart,
// sizeDelta is added to the span between them: StretchedWithMargins is 1280 - 20 = 1260 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRectLayout,
    ::testing::Values(
        RectCase{"CentredSquare", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        RectCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        RectCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 80}, {1190, 10, 80, 80}},
        RectCase{"BottomLeftMovedUp", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 50}, {20, 640, 200, 50}},
        RectCase{"BottomBand", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0, 620, 1280, 100}},
        RectCase{"PivotOffCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 100}, {615, 335, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiRectNesting, ChildrenLayOutInTheirParentAndFollowItsScale) {
  UiWorld w;
  GameObject* canvas = w.Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = w.Create("Panel", canvas);
  auto* p = panel->AddComponent<UiRect>();
  p->anchorMin = p->anchorMax = p->pivot = {0, 1};  // top-left corner
  p->anchoredPosition = {100, -50};
  p->sizeDelta = {400, 200};
  GameObject* holder = w.Create("Holder", panel);  // no rect: fills the panel
  GameObject* label = w.Create("Label", holder);
  auto* l = label->AddComponent<UiRect>();
  l->anchorMin = {0, 0};
  l->anchorMax = {1, 0};
  l->pivot = {0.5f, 0};
  l->sizeDelta = {-20, 40};  // a 40-high strip along the panel's bottom, 10 in from each side

  // The panel covers x 100 to 500 and y 50 to 250, so the strip starts at x 110, is 400 - 20 = 380
  // wide and has its top at 250 - 40 = 210.
  ScreenRect plain = UiRect::LayoutOf(label).rect;
  EXPECT_FLOAT_EQ(110, plain.x);
  EXPECT_FLOAT_EQ(210, plain.y);
  EXPECT_FLOAT_EQ(380, plain.w);
  EXPECT_FLOAT_EQ(40, plain.h);

  panel->transform().localScale = {2, 2, 1};  // grows about its top-left pivot
  // The doubled panel still starts at (100, 50) but is now 800 by 400. The margins and the strip's
  // height double with it: x = 100 + 20, width 800 - 40, top 450 - 80 = 370.
  UiLayout scaled = UiRect::LayoutOf(label);
  EXPECT_FLOAT_EQ(120, scaled.rect.x);
  EXPECT_FLOAT_EQ(370, scaled.rect.y);
  EXPECT_FLOAT_EQ(760, scaled.rect.w);
  EXPECT_FLOAT_EQ(80, scaled.rect.h);
  EXPECT_FLOAT_EQ(2, scaled.scale);
}

struct ScaleCase {
  int width, height;
  float match;
  float expected;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenAgainstTheReference) {
  const ScaleCase& c = GetParam();
  UiWorld w;
  Screen::width = c.width;
  Screen::height = c.height;
  GameObject* go = w.Create("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  canvas->matchWidthOrHeight = c.match;
  EXPECT_NEAR(c.expected, canvas->scaleFactor(), 1e-4);
  UiLayout root = canvas->RootLayout();
  EXPECT_FLOAT_EQ(static_cast<float>(c.width), root.rect.w);
  EXPECT_FLOAT_EQ(static_cast<float>(c.height), root.rect.h);
}

// Match 0 follows the width and 1 the height. In between the two ratios blend geometrically:
// 2560x720 has ratios 2 and 1, and at 0.5 that gives sqrt(2 * 1) = 1.41421, not the plain average
// 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{1280, 720, 0.5f, 1}, ScaleCase{2560, 1440, 0.5f, 2},
                                           ScaleCase{640, 360, 0, 0.5f}, ScaleCase{2560, 720, 0, 2},
                                           ScaleCase{2560, 720, 1, 1}, ScaleCase{2560, 720, 0.5f, 1.41421f}));

TEST(CanvasScale, ScalesSizesAndOffsetsOfElements) {
  UiWorld w;
  Screen::width = 2560;
  Screen::height = 1440;
  GameObject* canvas = w.Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* go = w.Create("Pause", canvas);
  auto* r = go->AddComponent<UiRect>();
  r->anchorMin = r->anchorMax = r->pivot = {1, 1};
  r->anchoredPosition = {-10, -10};
  r->sizeDelta = {80, 80};
  UiLayout l = UiRect::LayoutOf(go);
  EXPECT_FLOAT_EQ(2560 - 20 - 160, l.rect.x);
  EXPECT_FLOAT_EQ(20, l.rect.y);
  EXPECT_FLOAT_EQ(160, l.rect.w);
  EXPECT_FLOAT_EQ(2, l.scale);
}

}  // namespace
}  // namespace gw::test
