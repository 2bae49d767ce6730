#include "store/in_app_review_handling.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/url_opener.h"
#include "platform/ui/ui_system.h"
#include "store/store_world.h"

namespace gw {
namespace {

struct ReviewWorld : test::StoreWorld {
  InAppReviewHandling* handler;
  // The StoreWorld base is built first, so the prefs and the store are already there when the
  // handler is added.
  explicit ReviewWorld(StoreSettings s = test::TestStoreSettings()) : StoreWorld(std::move(s)) {
    handler = Create("Services")->AddComponent<InAppReviewHandling>();
  }
  void Ask() { handler->StartRoutine(handler->INAPPReviewRequestFunc()); }
  bool DialogUp() { return GameObject::Find("/RatingDialog") != nullptr; }
};

TEST(InAppReviewHandling, TheRatingDialogComesAfterTheStoreAnswersAndRateOpensTheStorePage) {
  ReviewWorld w;
  // The list of opened pages is reached statically, not through this world, so the test compares
  // against its size beforehand.
  size_t opened = UrlOpener::opened().size();
  w.Ask();
  EXPECT_FALSE(w.DialogUp()) << "the store has not answered yet";
  w.Seconds(0.6);
  ASSERT_TRUE(w.DialogUp());
  EXPECT_NE(0, w.handler->_playReviewInfo.id);
  EXPECT_EQ("", UiSystem::Click("/RatingDialog/Card/Rate"));
  w.Frames(2);
  EXPECT_FALSE(w.DialogUp());
  EXPECT_FALSE(w.handler->running());
  EXPECT_EQ(0, w.handler->_playReviewInfo.id) << "the ticket is dropped after the dialog";
  ASSERT_EQ(opened + 1, UrlOpener::opened().size());
  EXPECT_NE(std::string::npos, UrlOpener::opened().back().find("com.groundwork.construction"));
}

TEST(InAppReviewHandling, AskedAtMostOncePerVersionAndNeverAfterTheGameWasRated) {
  ReviewWorld w;
  w.Ask();
  w.Seconds(0.6);
  EXPECT_EQ("", UiSystem::Click("/RatingDialog/Card/NotNow"));
  w.Frames(2);
  w.Ask();
  w.Seconds(0.6);
  EXPECT_EQ(1, w.store->reviewRequests()) << "a replayed win of the same version does not ask again";
  EXPECT_FALSE(w.DialogUp());
  // A new version lifts the once-per-version limit, which leaves Rateme alone to keep the count at
  // 1.
  w.store->mutableSettings().versionCode = 2;
  Prefs::SetInt("Rateme", 1);
  w.Ask();
  w.Seconds(0.6);
  EXPECT_EQ(1, w.store->reviewRequests()) << "rated from the game's own panel: never again";
}

TEST(InAppReviewHandling, AnUnavailableServiceEndsQuietly) {
  StoreSettings s = test::TestStoreSettings();
  s.reviewAvailable = false;
  ReviewWorld w(s);
  w.Ask();
  w.Seconds(1);
  EXPECT_FALSE(w.DialogUp());
  EXPECT_FALSE(w.handler->running());
}

TEST(InAppReviewHandling, ALaterCopyRemovesItselfAndTheFirstKeepsServing) {
  ReviewWorld w;
  // Held by Ref, not by a raw pointer, because the component is destroyed during the next frame
  // and is then tested for being gone.
  Ref<InAppReviewHandling> second = w.Create("Later")->AddComponent<InAppReviewHandling>();
  w.Frames(1);
  EXPECT_EQ(w.handler, InAppReviewHandling::instance);
  EXPECT_FALSE(second) << "gone with its object";
}

}  // namespace
}  // namespace gw
