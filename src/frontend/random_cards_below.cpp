#include "frontend/random_cards_below.h"

#include "platform/services/url_opener.h"

namespace gw {

namespace {
// Entry 2 is the same game as entry 1 of the menu's other card.
constexpr std::array<const char*, PromoCard::kLinks> kLinkEntries = {"cardsBelow0", "cardsBelow1", "cardsBelow2",
                                                                     "cardsBelow3"};
}  // namespace

void RandomCardsBelow::Describe(Reflection<RandomCardsBelow>& r) { DescribeCard(r); }

void RandomCardsBelow::linkButtonClick() {
  std::string url = CurrentLink(kLinkEntries);
  if (!url.empty()) UrlOpener::Open(url);
}

}  // namespace gw

using gw::RandomCardsBelow;
GW_REGISTER_COMPONENT(RandomCardsBelow)
