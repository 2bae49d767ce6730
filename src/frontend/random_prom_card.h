#pragma once
// The menu's cross-promotion card: a tap plays the click and opens the game's store page half a
// second later (real time, so also while the game's time stands still).
#include <string>

#include "frontend/promo_card.h"

namespace gw {

class RandomPromCard : public PromoCard {
 public:
  static void Describe(Reflection<RandomPromCard>& r);

  void linkButtonClick();
  Routine LinkFuncForClickSound(std::string linkUrl);
};

}  // namespace gw
