#include "frontend/promo_card.h"

#include <algorithm>
#include <random>

#include "frontend/menu_progress.h"
#include "platform/game_object.h"

namespace gw {

namespace {
std::mt19937& Rng() {
  static std::mt19937 rng{std::random_device{}()};
  return rng;
}
}  // namespace

void PromoCard::Start() {
  InvokeRepeating([this] { ChangeImages(); }, kFirstChangeSeconds, kChangeSeconds);
}

void PromoCard::ChangeImages() {
  // Only pictures that have a link are drawn, so the card on show always opens something.
  int count = std::min(static_cast<int>(promImagess.size()), kLinks);
  if (count == 0) return;
  randLinkNo = std::uniform_int_distribution<int>(0, count - 1)(Rng());
  for (size_t i = 0; i < promImagess.size(); ++i)
    if (promImagess[i]) promImagess[i]->SetActive(static_cast<int>(i) == randLinkNo);
}

std::string PromoCard::CurrentLink(const std::array<const char*, kLinks>& entries) const {
  if (randLinkNo < 0 || randLinkNo >= kLinks) return "";
  return menu::Link(entries[randLinkNo]);
}

}  // namespace gw
