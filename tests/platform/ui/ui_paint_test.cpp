/*
 * Checks what the UI draws by building a small canvas and examining the list of quads that Paint
 * returns. The screen is 1280x720 unless a test changes it, so positions and sizes can be compared
 * in pixels. PaintWorld supplies the canvas and centred elements, and Bounds reduces many quads to
 * the rect around them. Quads come back in drawing order, later ones on top. Effects that depend
 * on time or keys need the clock set or frames run before painting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/controls_map.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls_overlay.h"
#include "platform/ui/debug_overlay.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

struct PaintWorld : UiWorld {
  GameObject* canvas;
  PaintWorld() {
    canvas = Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // A 200x100 element centred on the screen: x 540..740, y 310..410.
  GameObject* Element(const std::string& name, GameObject* parent = nullptr) {
    // Without a parent the element goes directly on the canvas.
    GameObject* go = Create(name, parent ? parent : canvas);
    go->AddComponent<UiRect>()->sizeDelta = {200, 100};
    return go;
  }
};

// The rect around a list of quads. An empty list leaves it inside out, with left at 1e9 and right
// at -1e9, so callers check the number of quads first.
struct Bounds {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  explicit Bounds(const std::vector<gfx::Quad2D>& quads) {
    for (auto& q : quads) {
      left = std::min(left, q.x);
      top = std::min(top, q.y);
      right = std::max(right, q.x + q.w);
      bottom = std::max(bottom, q.y + q.h);
    }
  }
};

TEST(UiPaint, APlainImageIsOneQuadOfItsRectAndColour) {
  PaintWorld w;
  w.Element("Box")->AddComponent<Image>()->color = {1, 0, 0, 0.5f};
  std::vector<gfx::Quad2D> quads = w.Paint();
  ASSERT_EQ(1u, quads.size());
  EXPECT_FLOAT_EQ(540, quads[0].x);
  EXPECT_FLOAT_EQ(310, quads[0].y);
  EXPECT_FLOAT_EQ(200, quads[0].w);
  EXPECT_FLOAT_EQ(100, quads[0].h);
  EXPECT_EQ(Color(1, 0, 0, 0.5f), quads[0].color);
  EXPECT_EQ(0u, quads[0].texture);
}

TEST(UiPaint, ABorderedSpriteIsNineSlicedAcrossItsRect) {
  PaintWorld w;
  w.Element("Panel")->AddComponent<Image>()->sprite = Sprite::Load("rounded");
  std::vector<gfx::Quad2D> quads = w.Paint();
  ASSERT_EQ(9u, quads.size());
  float area = 0;
  for (auto& q : quads) {
    area += q.w * q.h;
    EXPECT_NE(0u, q.texture);
  }
  // The nine areas add up to the full 20000 square pixels, so the slices leave no gap and do not
  // overlap.
  EXPECT_NEAR(200 * 100, area, 0.5f);
  EXPECT_FLOAT_EQ(20, quads[0].w) << "the corner keeps its size";
  // 200 - 20 - 20 = 160: what the two corners leave of the width.
  EXPECT_FLOAT_EQ(160, quads[1].w) << "the edge stretches";
}

TEST(UiPaint, ATurnedImageIsOneQuadTurnedTheOtherWayOnScreen) {
  PaintWorld w;
  GameObject* wheel = w.Element("Wheel");
  wheel->AddComponent<Image>()->sprite = Sprite::Load("rounded");
  // UI rotation counts counter-clockwise as positive, so 30 degrees here becomes -30 in the quad.
  wheel->transform().SetLocalEulerAngles({0, 0, 30});  // counter-clockwise
  std::vector<gfx::Quad2D> quads = w.Paint();
  ASSERT_EQ(1u, quads.size()) << "not sliced while turned";
  EXPECT_NEAR(-30, quads[0].rotationDegrees, 1e-3) << "the overlay turns clockwise";
  EXPECT_FLOAT_EQ(200, quads[0].w);
}

TEST(UiPaint, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
  PaintWorld w;
  GameObject* hidden = w.Element("Hidden");
  hidden->AddComponent<Image>();
  // This child stays active itself and disappears because its parent is inactive.
  w.Element("Child", hidden)->AddComponent<Image>();
  hidden->SetActive(false);
  w.Element("Off")->AddComponent<Image>()->SetEnabled(false);
  EXPECT_TRUE(w.Paint().empty());
  // The reverse of the case above: the elements are active again, and the canvas alone hides them.
  w.canvas->SetActive(false);
  hidden->SetActive(true);
  EXPECT_TRUE(w.Paint().empty()) << "a hidden canvas hides everything on it";
}

TEST(UiPaint, CanvasesDrawInSortOrderAndTreesParentFirst) {
  PaintWorld w;
  // The canvas with the higher order gets its image before the other canvas gets any, so drawing
  // in creation order would put blue first and fail.
  GameObject* top = w.Create("Top");
  top->AddComponent<Canvas>()->sortOrder = 1;
  GameObject* a = w.Element("A", top);
  a->AddComponent<Image>()->color = {0, 0, 1, 1};
  GameObject* parent = w.Element("Parent");
  parent->AddComponent<Image>()->color = {1, 0, 0, 1};
  w.Element("Child", parent)->AddComponent<Image>()->color = {0, 1, 0, 1};
  std::vector<gfx::Quad2D> quads = w.Paint();
  ASSERT_EQ(3u, quads.size());
  EXPECT_EQ(Color(1, 0, 0, 1), quads[0].color);
  EXPECT_EQ(Color(0, 1, 0, 1), quads[1].color);
  EXPECT_EQ(Color(0, 0, 1, 1), quads[2].color);
}

TEST(UiPaint, AButtonTintsTheImageOnItsObject) {
  PaintWorld w;
  GameObject* go = w.Element("Button");
  go->AddComponent<Image>()->color = {1, 0.5f, 1, 1};
  auto* b = go->AddComponent<Button>();
  b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // The button is not released, so the pressed tint is still in force when painting.
  w.MouseDown(640, 360);
  std::vector<gfx::Quad2D> quads = w.Paint();
  ASSERT_EQ(1u, quads.size());
  // Tint and image colour multiply by channel: 1 * 0.5, 0.5 * 0.5 = 0.25, 1 * 0.5, with alpha 1 *
  // 1.
  EXPECT_EQ(Color(0.5f, 0.25f, 0.5f, 1), quads[0].color);
}

struct AlignCase {
  const char* name;
  TextAnchor alignment;
  bool atLeft, atRight, atTop, atBottom;  // which rect edges the text hugs
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheGlyphsInTheRect) {
  PaintWorld w;
  auto* t = w.Element("Label")->AddComponent<Text>();
  t->text = "Level 12";
  t->fontSize = 20;
  t->color = {1, 1, 0, 1};
  t->alignment = GetParam().alignment;
  std::vector<gfx::Quad2D> quads = w.Paint();
  // "Level 12" has eight characters, and the space draws nothing.
  ASSERT_EQ(7u, quads.size()) << "one quad per visible character";
  for (auto& q : quads) {
    EXPECT_EQ(t->color, q.color);
    EXPECT_NE(0u, q.texture);
  }
  Bounds b(quads);
  EXPECT_GE(b.left, 540 - 1.0f);
  EXPECT_LE(b.right, 740 + 1.0f);
  // Compared as booleans, so a text that touches an edge it should keep away from fails too;
  // MiddleCenter has to stay clear of all four.
  EXPECT_EQ(GetParam().atLeft, b.left < 540 + 5);
  EXPECT_EQ(GetParam().atRight, b.right > 740 - 5);
  EXPECT_EQ(GetParam().atTop, b.top < 310 + 8);
  EXPECT_EQ(GetParam().atBottom, b.bottom > 410 - 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, true, false, true, false},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, false, false, false, false},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiPaint, LongTextWrapsAtWordsWithinTheRect) {
  PaintWorld w;
  auto* t = w.Element("Label")->AddComponent<Text>();
  t->text = "Find Fuel Cane Near to Road";
  t->fontSize = 24;
  std::vector<gfx::Quad2D> quads = w.Paint();
  // 4 + 4 + 4 + 4 + 2 + 4 letters; spaces and line breaks add no quads.
  ASSERT_EQ(22u, quads.size());
  Bounds b(quads);
  EXPECT_LE(b.right - b.left, 202.0f);
  // Collects one y for each line of text. Glyph tops differ within a line, since small letters
  // start lower than capitals, so tops less than 12 pixels apart count as the same row.
  std::vector<float> rows;
  for (auto& q : quads)
    if (std::none_of(rows.begin(), rows.end(), [&](float r) { return std::abs(r - q.y) < 12; })) rows.push_back(q.y);
  EXPECT_GE(rows.size(), 2u);
}

TEST(UiPaint, TextSizeFollowsTheCanvasScale) {
  PaintWorld w;
  auto* t = w.Element("Label")->AddComponent<Text>();
  t->text = "M";
  t->fontSize = 20;
  float small = w.Paint().at(0).h;
  // Both sides of the screen double, so the canvas scale and the glyph height should double as
  // well.
  Screen::width = 2560;
  Screen::height = 1440;
  float big = w.Paint().at(0).h;
  EXPECT_NEAR(2 * small, big, 1.5f);
}

// realTime is a moment in a cycle of two seconds: one of sweep, then one of pause.
struct ShineCase {
  double realTime;
  bool drawn;
};

class ShineSweep : public ::testing::TestWithParam<ShineCase> {};

TEST_P(ShineSweep, SweepsInsideTheButtonThenRests) {
  PaintWorld w;
  auto* shine = w.Element("Level")->AddComponent<ShineEffect>();
  shine->sweepSeconds = 1;
  shine->pauseSeconds = 1;
  // The clock is set directly and no frame runs before painting, so the effect is drawn at exactly
  // this time.
  Time::realtimeSinceStartup = GetParam().realTime;
  std::vector<gfx::Quad2D> quads = w.Paint();
  ASSERT_EQ(GetParam().drawn ? 1u : 0u, quads.size());
  if (quads.empty()) return;
  // The band has to stay within the button near both ends of the sweep as well, at 0.05 and 0.95
  // s.
  EXPECT_GE(quads[0].x, 540 - 1e-3f);
  EXPECT_LE(quads[0].x + quads[0].w, 740 + 1e-3f);
  EXPECT_FLOAT_EQ(100, quads[0].h);
}

// 1.5 s falls in the pause; 2.5 s is 0.5 s into the second cycle, so the band shows again.
INSTANTIATE_TEST_SUITE_P(Cases, ShineSweep,
                         ::testing::Values(ShineCase{0.05, true}, ShineCase{0.5, true}, ShineCase{0.95, true},
                                           ShineCase{1.5, false}, ShineCase{2.5, true}));

TEST(DebugOverlay, ShowsTheNewestLinesOnlyWhileSwitchedOn) {
  PaintWorld w;
  auto* overlay = w.Element("Debug")->AddComponent<DebugOverlay>();
  overlay->maxLines = 2;
  // Lines are logged while the overlay is off and are still there once it is switched on.
  for (const char* line : {"AA", "BB", "CC"}) DebugOverlay::Log(line);
  EXPECT_EQ("CC", DebugOverlay::Lines().back());
  EXPECT_TRUE(w.Paint().empty()) << "off by default";
  overlay->show = true;
  // "BB" and "CC" make four glyphs; "AA" is dropped by maxLines = 2.
  EXPECT_EQ(1u + 4u, w.Paint().size()) << "a backing and the glyphs of the last two lines";
}

TEST(ControlsOverlay, ItsKeyShowsAndHidesTheControlList) {
  PaintWorld w;
  GameObject* go = w.Create("Controls", w.canvas);  // fills the canvas
  auto* overlay = go->AddComponent<ControlsOverlay>();
  w.Frames(1);
  EXPECT_TRUE(w.Paint().empty());
  Input::TapKey("f1");
  w.Frames(1);
  EXPECT_TRUE(overlay->showing());
  EXPECT_GT(w.Paint().size(), 50u) << "the lines of the installed controls";
  // A frame between the taps keeps the second one apart from the first.
  w.Frames(1);
  Input::TapKey("f1");
  w.Frames(1);
  EXPECT_FALSE(overlay->showing());
  EXPECT_TRUE(w.Paint().empty());
}

TEST(ControlsOverlay, ShowingItPausesTheGameAndClosingGivesTheTimeBack) {
  PaintWorld w;
  w.Create("Controls", w.canvas)->AddComponent<ControlsOverlay>();
  w.Frames(1);
  // A scale other than 1 shows that closing brings back the earlier value and does not simply set
  // normal speed.
  Time::timeScale = 0.5f;
  Input::TapKey("f1");
  w.Frames(1);
  EXPECT_EQ(0.0f, Time::timeScale);
  w.Frames(1);
  Input::TapKey("f1");
  w.Frames(1);
  EXPECT_EQ(0.5f, Time::timeScale);
  Time::timeScale = 1;
}

TEST(ControlsOverlay, RowsNameTheActionInWordsWithItsKeysAndControllerButtons) {
  ControlsMap map;
  // Entries that start with "pad:" go to the controller column and the rest to the keys column.
  map.Apply(nlohmann::json::parse(R"({"buttons": {"Throttle": ["w", "pad:righttrigger"], "Pause": ["escape", "p", "pad:start"]},
      "axes": {"Steer": {"negative": ["a"], "positive": ["d"], "pad": ["leftx"]}}})"), "test");
  auto rows = ControlsOverlay::Rows(map);
  // The rows do not follow the JSON: the Steer axis comes between the two buttons, although it is
  // listed after them.
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ("Drive forward", rows[0].action);
  EXPECT_EQ("W", rows[0].keys);
  EXPECT_EQ("Right trigger", rows[0].controller);
  EXPECT_EQ("Steer left / right", rows[1].action);
  // " / " parts the two directions of an axis, whereas ", " parts keys that do the same thing, as
  // in the Pause row.
  EXPECT_EQ("A / D", rows[1].keys);
  EXPECT_EQ("Left stick", rows[1].controller);
  EXPECT_EQ("Esc, P", rows[2].keys);
  EXPECT_EQ("Start", rows[2].controller);
}

}  // namespace
}  // namespace gw::test
