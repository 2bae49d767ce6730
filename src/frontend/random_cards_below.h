#pragma once
// The second cross-promotion card, with its own games: a tap opens the store page at once,
// without a sound.
#include "frontend/promo_card.h"

namespace gw {

class RandomCardsBelow : public PromoCard {
 public:
  static void Describe(Reflection<RandomCardsBelow>& r);

  void linkButtonClick();
};

}  // namespace gw
