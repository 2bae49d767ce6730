#pragma once
// What the two cross-promotion cards share: the pictures of the publisher's other games, one
// shown at a time on the card, changed at random every 2.4 s; picture i belongs to link i.
// Pictures are small UI trees drawn from the game's own shapes and texts, nothing downloaded.
#include <array>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class PromoCard : public Behaviour {
 public:
  static constexpr float kFirstChangeSeconds = 1.0f;
  static constexpr float kChangeSeconds = 2.4f;
  static constexpr int kLinks = 4;

  std::vector<Ref<GameObject>> promImagess;  // picture i advertises link i
  Ref<GameObject> randomImage;               // the card, with its button
  int randLinkNo = 0;

  void Start() override;
  void ChangeImages();

 protected:
  template <class T>
  static void DescribeCard(Reflection<T>& r) {
    r.field("promImagess", static_cast<std::vector<Ref<GameObject>> T::*>(&PromoCard::promImagess))
        .field("randomImage", static_cast<Ref<GameObject> T::*>(&PromoCard::randomImage))
        .field("randLinkNo", static_cast<int T::*>(&PromoCard::randLinkNo))
        .method("ChangeImages", static_cast<void (T::*)()>(&PromoCard::ChangeImages))
        .method("linkButtonClick", &T::linkButtonClick);
  }
  // The link of the picture on show, or "" when that picture has no link.
  std::string CurrentLink(const std::array<const char*, kLinks>& entries) const;
};

}  // namespace gw
