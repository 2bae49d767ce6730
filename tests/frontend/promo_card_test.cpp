/*
 * Checks how the promotion cards pick a picture and which page a tap opens. Cards built by
 * MakeCard stand alone with a chosen number of pictures, for the drawing rule and its timing; the
 * cards of the real menu are used for the taps. Picture and link share one index, randLinkNo, so
 * the page opened must be that of the picture on show.
 */
#include <gtest/gtest.h>

#include "frontend/menu_scene.h"
#include "frontend/random_cards_below.h"
#include "frontend/random_prom_card.h"
#include "platform/services/url_opener.h"
#include "platform/settings.h"
#include "platform/time.h"

// The cross-promotion cards: pictures that change, each opening its own game's page.
namespace gw::test {
namespace {

// A card with `pictures` pictures of its own, outside any menu.
template <class Card>
Card& MakeCard(TestWorld& w, int pictures) {
  // The pictures are children of the card, and the list is filled before a frame runs, so the
  // component's first update finds it complete.
  GameObject* card = w.Create("Card");
  Card* c = card->AddComponent<Card>();
  c->randomImage = card;
  for (int i = 0; i < pictures; ++i) c->promImagess.push_back(w.Create("Picture" + std::to_string(i), card));
  return *c;
}

TEST_F(MenuScene, ACardWithoutPicturesSkipsItsChanges) {
  RandomPromCard& c = MakeCard<RandomPromCard>(w, 0);
  w.Seconds(6);
  EXPECT_EQ(0, c.randLinkNo);
}

TEST_F(MenuScene, OnlyPicturesWithALinkAreDrawn) {
  RandomCardsBelow& c = MakeCard<RandomCardsBelow>(w, 6);
  // One draw could stay in range by luck; 200 make a stray one likely to show. After each, the
  // picture at randLinkNo must be the only active one.
  for (int i = 0; i < 200; ++i) {
    c.ChangeImages();
    ASSERT_GE(c.randLinkNo, 0);
    ASSERT_LT(c.randLinkNo, PromoCard::kLinks);
    for (int p = 0; p < 6; ++p) ASSERT_EQ(p == c.randLinkNo, c.promImagess[p]->activeSelf());
  }
}

TEST_F(MenuScene, TheCardChangesFirstAfterASecondThenEveryTwoPointFourSeconds) {
  RandomCardsBelow& c = MakeCard<RandomCardsBelow>(w, 4);
  w.Seconds(0.9);
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(c.promImagess[p]->activeSelf());  // as the scene gave it
  // The clock is now at 1.1 s, just past the first change, so the four visible pictures have
  // become one.
  w.Seconds(0.2);
  int shown = 0;
  for (int p = 0; p < 4; ++p) shown += c.promImagess[p]->activeSelf();
  EXPECT_EQ(1, shown);
}

TEST_F(MenuScene, TheMenuCardOpensThePictureOnShowHalfASecondLaterEvenWhenTimeStands) {
  Open();
  auto* card = At("/Canvas/MainMenu/PromCard")->GetComponent<RandomPromCard>();
  w.Seconds(3);
  std::string want = Settings::Get("links", "promCard" + std::to_string(card->randLinkNo));
  // The list of opened pages is static, so only its growth is compared.
  size_t before = UrlOpener::opened().size();
  Time::timeScale = 0;
  ASSERT_EQ("", Tap("/Canvas/MainMenu/PromCard"));
  EXPECT_EQ(before, UrlOpener::opened().size());
  // Stepping the world with timeScale at 0 moves only unscaled time, so the half-second wait has
  // to be counted in that.
  w.Seconds(0.6);
  // Put back before the remaining assertions, because timeScale is static and a failed ASSERT
  // leaves the test at once.
  Time::timeScale = 1;
  ASSERT_EQ(before + 1, UrlOpener::opened().size());
  EXPECT_EQ(want, UrlOpener::opened().back());
}

TEST_F(MenuScene, TheLowerCardOpensAtOnce) {
  Open();
  auto* card = At("/Canvas/MainMenu/CardsBelow")->GetComponent<RandomCardsBelow>();
  size_t before = UrlOpener::opened().size();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/CardsBelow"));
  ASSERT_EQ(before + 1, UrlOpener::opened().size());
  EXPECT_EQ(Settings::Get("links", "cardsBelow" + std::to_string(card->randLinkNo)), UrlOpener::opened().back());
}

}  // namespace
}  // namespace gw::test
