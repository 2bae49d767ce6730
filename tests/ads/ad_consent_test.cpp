/*
 * Plays the consent question from panel to ad request against the test ad network. A ConsentRun
 * stands for one run of the game: it loads a small scene that starts the ads and holds the panel,
 * and lets the first loads finish. The tests then click an answer and compare three places that
 * must agree: the stored preference, the number of loads and the extras of the last request. Prefs
 * are opened outside the run, so a second ConsentRun can read what the first one stored.
 */
#include "ads/ad_consent.h"

#include <gtest/gtest.h>

#include "frontend/menu_scene.h"
#include "platform/prefs.h"
#include "platform/scene_loader.h"
#include "platform/services/ad_world.h"
#include "platform/temp_dir.h"
#include "platform/ui/ui_system.h"

namespace gw {
namespace {

// One run of the game as far as the ads go: the service started as the scenes start it, with the
// menu's "Ad choices" panel.
struct ConsentRun : test::AdWorld {
  ConsentRun() {
    std::string error;
    EXPECT_TRUE(SceneLoader::Load(json::parse(R"({"objects": [
        {"name": "Services", "components": [{"type": "InitializePlaymakerAds"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"prefab": "ad_consent", "name": "ConsentPanel"}]}]})"),
                                  "consent.json", &error))
        << error;
    Seconds(1.6);  // started, first loads answered
  }
  std::string Extra(const char* key) {
    // Gives a readable value when the unit has had no request, so the comparison fails with a
    // message instead of following a null pointer.
    const AdRequest* r = network().LastRequestOf("rewarded-high");
    return r ? r->extras.at(key) : "no request";
  }
  AdConsent* panel() { return GameObject::Find("/Canvas/ConsentPanel")->GetComponent<AdConsent>(); }
};

using MenuSceneWithAds = test::MenuScene;

struct ConsentCase {
  const char* button;
  int stored;
  const char* npa;  // also "rdp": one answer for both
};

class AdConsentAnswer : public ::testing::TestWithParam<ConsentCase> {
 protected:
  // The fixture owns the store and not ConsentRun, because the answer has to outlive the first
  // run.
  void SetUp() override { Prefs::Open(dir.path() / "prefs.sqlite"); }
  void TearDown() override { Prefs::Close(); }
  test::TempDir dir;
};

TEST_P(AdConsentAnswer, IsStoredSentWithTheNextLoadsAndKeptForTheNextRun) {
  const ConsentCase c = GetParam();
  {
    ConsentRun run;
    EXPECT_EQ("1", run.Extra("npa")) << "not answered yet: not personalised";
    run.panel()->Open();
    run.Frames(1);
    EXPECT_TRUE(GameObject::Find("/Canvas/ConsentPanel")->activeSelf());
    EXPECT_EQ("", UiSystem::Click(std::string("/Canvas/ConsentPanel/Box/") + c.button));
    run.Frames(1);
    EXPECT_FALSE(GameObject::Find("/Canvas/ConsentPanel")->activeSelf()) << "the answer closes the panel";
    EXPECT_EQ(c.stored, Prefs::GetInt(AdConsent::kKey));
    EXPECT_EQ(2, run.network().LoadsOf("rewarded-high")) << "loaded again with the answer";
    EXPECT_EQ(c.npa, run.Extra("npa"));
    EXPECT_EQ(c.npa, run.Extra("rdp"));
  }
  // The first run ended with the block above, so whatever this one sends can only have come from
  // the store.
  ConsentRun next;
  // One load and not two: the stored answer is already in the first request, so nothing has to be
  // asked for again.
  EXPECT_EQ(1, next.network().LoadsOf("rewarded-high"));
  EXPECT_EQ(c.npa, next.Extra("npa")) << "the first loads of the next run carry the stored answer";
  EXPECT_EQ(c.npa, next.Extra("rdp"));
}

// The stored number and the extras run in opposite senses: accepting stores 1 and sends "0",
// refusing stores 2 and sends "1".
INSTANTIATE_TEST_SUITE_P(Answers, AdConsentAnswer,
                         ::testing::Values(ConsentCase{"Personalised", 1, "0"}, ConsentCase{"NotPersonalised", 2, "1"}));

TEST(AdConsent, ClosingWithoutAnAnswerChangesNothing) {
  test::TempDir dir;
  Prefs::Open(dir.path() / "prefs.sqlite");
  {
    ConsentRun run;
    run.panel()->Open();
    run.Frames(1);
    EXPECT_EQ("", UiSystem::Click("/Canvas/ConsentPanel/Box/Close"));
    run.Frames(1);
    EXPECT_FALSE(GameObject::Find("/Canvas/ConsentPanel")->activeSelf());
    // Asks for the key itself, which tells an unanswered question apart from any stored number.
    EXPECT_FALSE(Prefs::HasKey(AdConsent::kKey));
    EXPECT_EQ(1, run.network().LoadsOf("rewarded-high"));
    EXPECT_EQ("1", run.Extra("npa"));
  }
  Prefs::Close();
}

// The player finds the question on the menu, beside the privacy link.
TEST_F(MenuSceneWithAds, TheAdChoicesLinkOfTheMenuAsksAndKeepsTheAnswer) {
  Open();
  EXPECT_EQ("", Tap("/Canvas/MainMenu/AdChoices"));
  ASSERT_TRUE(Shown("/Canvas/ConsentPanel"));
  EXPECT_EQ("", Tap("/Canvas/ConsentPanel/Box/NotPersonalised"));
  EXPECT_FALSE(Shown("/Canvas/ConsentPanel"));
  EXPECT_EQ(2, Prefs::GetInt(AdConsent::kKey));
}

}  // namespace
}  // namespace gw
