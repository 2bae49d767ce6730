#pragma once
// The player's answer on personalised ads, asked on the menu's "Ad choices" panel and kept in the
// save store ("AdConsent": 1 personalised, 2 not personalised). Until the player has answered,
// ads are asked for as not personalised; an answer goes to the ad service at once, which loads
// its ads again with it, and to every later run.
#include "common/level_keys.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/services/ad_network_adapter.h"

namespace gw {

class Text;

class AdConsent : public Behaviour {
 public:
  static void Describe(Reflection<AdConsent>& r);
  static constexpr const char* kKey = keys::kAdConsent;

  // What the player answered in an earlier run, or NotAsked.
  static ConsentAnswer Stored();
  static void Store(ConsentAnswer answer);

  Ref<GameObject> panel;  // the panel this component sits on, shown by Open
  Ref<Text> answerText;   // says what the current answer is

  void Open();
  void Close();
  void Personalised();
  void NotPersonalised();

 private:
  void Answer(ConsentAnswer answer);
  void ShowAnswer();
};

}  // namespace gw
