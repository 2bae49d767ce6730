// A row of buttons stays centred whichever of them show.
#include <gtest/gtest.h>

#include "platform/ui/row_layout.h"
#include "platform/ui/ui_rect.h"
#include "test_world.h"

namespace gw::test {
namespace {

// A frame is stepped before each check to let the layout place the children after they are added
// or hidden.
TEST(RowLayout, TheShownChildrenAreCentredAsAGroup) {
  TestWorld w;
  GameObject* row = w.Create("Row");
  row->AddComponent<RowLayout>()->spacing = 20;
  UiRect* rects[3];
  for (int i = 0; i < 3; ++i) {
    rects[i] = w.Create("B" + std::to_string(i), row)->AddComponent<UiRect>();
    rects[i]->sizeDelta = Vector2(150, 60);
  }
  w.Frames(1);
  // Centres lie one width plus one gap apart: 150 + 20 = 170.
  EXPECT_FLOAT_EQ(-170, rects[0]->anchoredPosition.x);
  EXPECT_FLOAT_EQ(0, rects[1]->anchoredPosition.x);
  EXPECT_FLOAT_EQ(170, rects[2]->anchoredPosition.x);
  rects[0]->gameObject()->SetActive(false);
  w.Frames(1);
  // The hidden button takes up neither width nor gap: the two left span 320, from -160 to 160, so
  // the first centre is -160 + 75 = -85.
  EXPECT_FLOAT_EQ(-85, rects[1]->anchoredPosition.x) << "two buttons either side of the middle";
  EXPECT_FLOAT_EQ(85, rects[2]->anchoredPosition.x);
}

}  // namespace
}  // namespace gw::test
