/*
 * Walks the menu with virtual buttons and reads the result from the path of the focused button and
 * from which panels are shown. Press holds a button for one frame and lets it go for another, so a
 * submit has taken effect by the time it returns. The last two tests look at the edges of this:
 * the mouse taking over from the keys, and a submit that is held.
 */
#include <gtest/gtest.h>

#include "frontend/menu_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_focus.h"

// The whole menu with the keyboard or a game controller alone.
namespace gw::test {
namespace {

UiFocus& Focus() { return *GameObject::Find("/FocusCanvas/Focus")->GetComponent<UiFocus>(); }
// With nothing focused the path is empty, so a comparison fails with a readable message instead of
// following a null pointer.
std::string FocusedPath() {
  Button* b = Focus().focused();
  return b ? b->gameObject()->path() : "";
}

TEST_F(MenuScene, KeysAloneTakeANewPlayerIntoLevelOne) {
  Open();
  Press("UiDown");  // the first key shows where the focus is
  EXPECT_EQ("/Canvas/MainMenu/Play", FocusedPath());
  Press("UiSubmit");
  EXPECT_TRUE(Shown("/Canvas/ModePanel"));
  EXPECT_EQ("/Canvas/ModePanel/Plain", FocusedPath());
  Press("UiRight");
  EXPECT_EQ("/Canvas/ModePanel/Snow/Lock", FocusedPath());  // the lock covers the snow button
  Press("UiLeft");
  Press("UiSubmit");
  ASSERT_TRUE(Shown("/Canvas/LevelPanel"));
  LoadingOverlayCloses();
  EXPECT_EQ(Slot(1), FocusedPath());
  Press("UiSubmit");
  ASSERT_TRUE(Shown("/Canvas/ObjectivePanel"));
  EXPECT_EQ("/Canvas/ObjectivePanel/Box/Play", FocusedPath());
  Press("UiSubmit");
  // Four seconds take the panel past the 1.2 s start delay and on to the tap button, which must
  // then take the focus by itself.
  w.Seconds(4);
  EXPECT_EQ("/Canvas/LoadingPanel/TapToContinue", FocusedPath());
  Press("UiSubmit");
  w.Frames(3);
  EXPECT_EQ("gameplay", w.engine.scenes().activeSceneName());
  EXPECT_EQ(1, Prefs::GetInt(keys::kPlayLevelNumber));
  EXPECT_EQ(0, Prefs::GetInt(keys::kModeNo));
}

TEST_F(MenuScene, ArrowsWalkTheGridAndCancelBacksOutPanelByPanel) {
  // Opens the slots walked below. Under a lock the focus would land on the lock's path, as it does
  // on the snow button.
  Prefs::SetInt(keys::UnLockLevel(0), 19);
  Open();
  ToGrid();
  Press("UiRight");  // shows the ring on level 1
  Press("UiRight");
  EXPECT_EQ(Slot(2), FocusedPath());
  // A row holds five levels, so down from 2 gives 7, and left from there gives 6.
  Press("UiDown");
  EXPECT_EQ(Slot(7), FocusedPath());
  Press("UiLeft");
  EXPECT_EQ(Slot(6), FocusedPath());
  Press("UiCancel");
  EXPECT_FALSE(Shown("/Canvas/LevelPanel"));
  EXPECT_TRUE(Shown("/Canvas/ModePanel"));
  Press("UiCancel");
  EXPECT_TRUE(Shown("/Canvas/MainMenu"));
  Press("UiCancel");  // on the main menu, cancel asks whether to leave
  EXPECT_TRUE(Shown("/Canvas/ExitPanel"));
  EXPECT_EQ("/Canvas/ExitPanel/Box/No", FocusedPath());
  Press("UiCancel");
  EXPECT_TRUE(Shown("/Canvas/MainMenu"));
  EXPECT_FALSE(w.engine.quitRequested());
}

TEST_F(MenuScene, TheMouseHidesTheRingAndHoverLightsTheButtonUnderIt) {
  Open();
  Press("UiDown");
  ASSERT_NE(nullptr, Focus().focused());
  ScreenRect r = UiRect::LayoutOf(At("/Canvas/MainMenu/Settings")).rect;
  // The centre comes from the laid-out rectangle, so the test holds when the layout changes.
  Input::SetMousePosition(r.center());
  w.Frames(2);
  EXPECT_EQ(nullptr, Focus().focused());
  EXPECT_TRUE(At("/Canvas/MainMenu/Settings")->GetComponent<Button>()->hovered());
  EXPECT_FALSE(At("/Canvas/MainMenu/Play")->GetComponent<Button>()->hovered());
}

TEST_F(MenuScene, EnterHoldsTheFocusedButtonDownUntilItComesUp) {
  Open();
  Press("UiDown");
  Button* play = At("/Canvas/MainMenu/Play")->GetComponent<Button>();
  // Press would let the button go after one frame; here it stays down for two, to show that the
  // panel opens on the release.
  Input::SetButton("UiSubmit", true);
  w.Frames(2);
  EXPECT_TRUE(play->pressed());
  EXPECT_FALSE(Shown("/Canvas/ModePanel"));
  Input::SetButton("UiSubmit", false);
  w.Frames(2);
  EXPECT_TRUE(Shown("/Canvas/ModePanel"));
}

}  // namespace
}  // namespace gw::test
