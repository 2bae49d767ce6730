#include "store/update_game.h"

#include <gtest/gtest.h>

#include "platform/log_capture.h"
#include "store/store_world.h"

namespace gw {
namespace {

struct UpdateCase {
  UpdateAnswer answer;
  // Stands for two results: the panel is up after 0.6 s, and exactly one update is started.
  bool panel;
  const char* line;  // a log line the check writes
};

class UpdateGameCheck : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateGameCheck, ActsOnTheStoresAnswer) {
  UpdateCase c = GetParam();
  StoreSettings s = test::TestStoreSettings();
  s.update = c.answer;
  // Declared before the world, so it is capturing by the time the check writes and outlives the
  // world.
  test::LogCapture log;
  test::StoreWorld w(s);
  UpdateGame::checkedThisRun = false;
  w.Create("Services")->AddComponent<UpdateGame>();
  w.Seconds(0.6);
  EXPECT_EQ(c.panel, GameObject::Find("/UpdatePanel") != nullptr);
  // By 3.7 s in all the panel must be gone again, whichever answer was given.
  w.Seconds(3.1);
  EXPECT_EQ(nullptr, GameObject::Find("/UpdatePanel"));
  EXPECT_EQ(c.panel ? 1 : 0, w.store->updatesStarted());
  bool found = false;
  for (auto& l : log.Lines()) found = found || l.find(c.line) != std::string::npos;
  EXPECT_TRUE(found) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateGameCheck,
                         ::testing::Values(UpdateCase{UpdateAnswer::None, false, "there is no update for now"},
                                           UpdateCase{UpdateAnswer::Available, true, "updated to version 2"},
                                           UpdateCase{UpdateAnswer::InProgress, true, "updated to version 2"},
                                           UpdateCase{UpdateAnswer::Failed, false, "the update check failed"}));

TEST(UpdateGame, AnUpdateNotAllowedAsImmediateIsNotStartedAndTheCheckRunsOncePerRun) {
  StoreSettings s = test::TestStoreSettings();
  s.update = UpdateAnswer::NotAllowed;
  test::StoreWorld w(s);
  UpdateGame::checkedThisRun = false;
  w.Create("Services")->AddComponent<UpdateGame>();
  w.Seconds(1);
  EXPECT_EQ(0, w.store->updatesStarted());
  // A second check would now find an update and start it, so a count still at 0 shows that none
  // ran.
  w.store->mutableSettings().update = UpdateAnswer::Available;
  w.Create("SceneAgain")->AddComponent<UpdateGame>();
  w.Seconds(1);
  EXPECT_EQ(0, w.store->updatesStarted()) << "entering the scene again does not check again";
}

}  // namespace
}  // namespace gw
