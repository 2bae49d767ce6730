/*
 * Drives scene loads that are held back until a tap, once from the menu's loading panel and once
 * from the splash. A load runs with allowSceneActivation false, so the scene name stays the same
 * however long the clock is stepped, and changes a few frames after the tap. The menu tests share
 * one path: Open, ToGrid, slot 1, then the objective's Play, after which they look at the loader
 * before and after its start delay. Loader finds the component by path on each call, so it works
 * only while the menu scene is loaded.
 */
#include <gtest/gtest.h>

#include "frontend/loading_text.h"
#include "frontend/menu_scene.h"
#include "frontend/scene_loader.h"
#include "frontend/splash_loading_handler.h"
#include "platform/anim/animator.h"
#include "platform/ui/slider.h"

// The splash and the menu's loading panel: held loads, the tap, the percentage text.
namespace gw::test {
namespace {

// Whole values print without decimals and 57.5 keeps its one digit. The space after the sign is
// part of the expected text.
TEST(PercentageText, IsTheBarsValueAndASpacedSign) {
  EXPECT_EQ("57 % ", menu::PercentageText(57));
  EXPECT_EQ("0 % ", menu::PercentageText(0));
  EXPECT_EQ("57.5 % ", menu::PercentageText(57.5f));
}

frontend::SceneLoader& Loader() { return *GameObject::Find("/Canvas/LoadingPanel")->GetComponent<frontend::SceneLoader>(); }

TEST_F(MenuScene, TheLoadStartsAfterOnePointTwoSecondsAndWaitsForTheTap) {
  Open();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(1)));
  ASSERT_EQ("", Tap("/Canvas/ObjectivePanel/Box/Play"));
  // Together with the frame that Tap runs, 1.1 s stays under the 1.2 s delay; the next 0.2 s takes
  // the total to about 1.3 s, past it.
  w.Seconds(1.1);
  EXPECT_EQ(nullptr, Loader().asyncOperation);
  w.Seconds(0.2);
  ASSERT_NE(nullptr, Loader().asyncOperation);
  EXPECT_FALSE(Loader().asyncOperation->allowSceneActivation);
  w.Seconds(10);
  EXPECT_EQ("Mainmenu", w.engine.scenes().activeSceneName());
  EXPECT_TRUE(Shown("/Canvas/LoadingPanel/TapToContinue"));
  EXPECT_EQ("100 % ", At("/Canvas/LoadingPanel/Percentage")->GetComponent<Text>()->text);
  ASSERT_EQ("", Tap("/Canvas/LoadingPanel/TapToContinue"));
  w.Frames(3);
  EXPECT_EQ("gameplay", w.engine.scenes().activeSceneName());
}

TEST_F(MenuScene, ATapBeforeTheLoadStartedIsKept) {
  Open();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(1)));
  ASSERT_EQ("", Tap("/Canvas/ObjectivePanel/Box/Play"));
  Loader().TabToContinue();  // before the 1.2 s are up: there is no load to release yet
  EXPECT_EQ(nullptr, Loader().asyncOperation);
  // No second tap follows, so the early one has to be remembered until the load exists.
  w.Seconds(1.5);
  EXPECT_EQ("gameplay", w.engine.scenes().activeSceneName());
}

TEST_F(MenuScene, TheTapButtonAlsoShowsWhenTheLoadIsReady) {
  Open();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(1)));
  ASSERT_EQ("", Tap("/Canvas/ObjectivePanel/Box/Play"));
  At("/Canvas/LoadingPanel")->GetComponent<Animator>()->SetEnabled(false);  // no animation event comes
  w.Seconds(1.5);
  EXPECT_TRUE(Shown("/Canvas/LoadingPanel/TapToContinue"));
  EXPECT_FALSE(Shown("/Canvas/LoadingPanel/Caption"));
}

TEST_F(MenuScene, OneLevelChoiceStartsOneLoad) {
  MainMenuMangere& m = Open();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(1)));
  ASSERT_EQ("", Tap("/Canvas/ObjectivePanel/Box/Play"));
  m.ObjectiveMenu_Function();  // a second press of the objective's button
  // With the two presses this makes three requests. Had one of them started a load without the
  // hold, the scene would change during the seconds below.
  Loader().LoadScene("gameplay");
  w.Seconds(1.5);
  ASSERT_NE(nullptr, Loader().asyncOperation);
  EXPECT_FALSE(Loader().asyncOperation->allowSceneActivation);
  w.Seconds(2);
  EXPECT_EQ("Mainmenu", w.engine.scenes().activeSceneName());  // nothing unheld went ahead
}

TEST_F(MenuScene, TheSplashHoldsTheMenuUntilTheTap) {
  std::string error;
  ASSERT_TRUE(w.engine.scenes().LoadScene("splash", &error)) << error;
  w.Seconds(1);
  auto* bar = At("/Canvas/Progress")->GetComponent<Slider>();
  std::string text = At("/Canvas/Progress/Percentage")->GetComponent<Text>()->text;
  // Compared with the bar's own value at this moment, so the check does not depend on how fast the
  // bar fills.
  EXPECT_EQ(menu::PercentageText(bar->value), text);
  EXPECT_GT(bar->value, 0);
  w.Seconds(10);
  EXPECT_EQ("splash", w.engine.scenes().activeSceneName());
  EXPECT_TRUE(Shown("/Canvas/TapToContinue"));
  EXPECT_FALSE(Shown("/Canvas/Progress"));
  auto* splash = At("/Splash")->GetComponent<SplashLoadingHandler>();
  ASSERT_NE(nullptr, splash->async);
  EXPECT_FALSE(splash->async->allowSceneActivation);
  ASSERT_EQ("", Tap("/Canvas/TapToContinue"));
  w.Frames(3);
  EXPECT_EQ("Mainmenu", w.engine.scenes().activeSceneName());
}

}  // namespace
}  // namespace gw::test
