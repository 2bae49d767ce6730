/*
 * Opens the link of the picture on show after a click sound and a half-second wait, borrowing both
 * the sound and the delay from the main menu.
 */
#include "frontend/random_prom_card.h"

#include "frontend/main_menu_mangere.h"
#include "platform/services/url_opener.h"

namespace gw {

namespace {
constexpr std::array<const char*, PromoCard::kLinks> kLinkEntries = {"promCard0", "promCard1", "promCard2", "promCard3"};
}  // namespace

void RandomPromCard::Describe(Reflection<RandomPromCard>& r) {
  DescribeCard(r);
  r.method("LinkFuncForClickSound", &RandomPromCard::LinkFuncForClickSound);
}

void RandomPromCard::linkButtonClick() {
  // Read at the press, so a picture change during the wait doesn't alter which page opens.
  std::string url = CurrentLink(kLinkEntries);
  if (!url.empty()) StartRoutine(LinkFuncForClickSound(url));
}

Routine RandomPromCard::LinkFuncForClickSound(std::string linkUrl) {
  if (MainMenuMangere::instance) MainMenuMangere::instance->Click();
  co_await WaitForSecondsRealtime(MainMenuMangere::kLinkDelaySeconds);
  if (!linkUrl.empty()) UrlOpener::Open(linkUrl);
}

}  // namespace gw

using gw::RandomPromCard;
GW_REGISTER_COMPONENT(RandomPromCard)
