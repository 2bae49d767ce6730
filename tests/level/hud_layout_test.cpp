// The play screen's messages and controls never cover each other: the notification, the
// objective line, the task hint, the free-look hint, the praise banner, the checkpoint toast, the
// guide arrow and the HUD's fixed boxes each get their own place, in a wide and a squarer window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene_loader.h"
#include "platform/screen.h"
#include "platform/ui/ui_rect.h"
#include "test_world.h"

namespace gw::test {
namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// An element with the parts drawn outside its own rect (the hint's band beside its icon).
ScreenRect Around(const GameObject* go) {
  ScreenRect r = UiRect::LayoutOf(go).rect;
  for (const Transform* c : go->transform().children()) {
    ScreenRect k = UiRect::LayoutOf(c->gameObject()).rect;
    float x1 = std::max(r.x + r.w, k.x + k.w), y1 = std::max(r.y + r.h, k.y + k.h);
    r.x = std::min(r.x, k.x);
    r.y = std::min(r.y, k.y);
    r.w = x1 - r.x;
    r.h = y1 - r.y;
  }
  return r;
}

TEST(HudLayout, MessagesAndHudBoxesNeverCoverEachOther) {
  TestWorld w;
  std::string error;
  GameObject* holder = w.BuildPlayScene(1, &error);
  ASSERT_NE(nullptr, holder) << error;
  Transform* canvas = holder->transform().Find("Canvas");
  ASSERT_NE(nullptr, canvas);

  const std::vector<std::string> boxes = {
      "Notify",          "Objective/Band",         "Hint",           "OrbitHint",
      "Praise",          "CheckPointFlash",        "DrvCanvas/Guide", "DrvCanvas/FillBar",
      "DrvCanvas/LevelBox", "DrvCanvas/ButtonControl/Steering", "DrvCanvas/ButtonControl/View",
      "DrvCanvas/Pause",  "DrvCanvas/ExxcavatorAllTools/FuelBar"};
  const int oldW = Screen::width, oldH = Screen::height;
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{800, 600}}) {
    Screen::width = width;
    Screen::height = height;
    std::vector<ScreenRect> rects;
    for (const std::string& path : boxes) {
      Transform* t = canvas->Find(path);
      ASSERT_NE(nullptr, t) << path;
      rects.push_back(Around(t->gameObject()));
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j]))
            << boxes[i] << " and " << boxes[j] << " overlap at " << width << "x" << height;
  }
  Screen::width = oldW;
  Screen::height = oldH;
  Engine::Get().DestroyImmediate(holder);
}

}  // namespace
}  // namespace gw::test
