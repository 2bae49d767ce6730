/*
 * Turns the panel's buttons into a stored consent answer and passes it to the ad service. Both
 * buttons go through Answer, which saves, notifies, refreshes the text and closes the panel. The
 * store is the only memory of the answer: the component keeps no copy.
 */
#include "ads/ad_consent.h"

#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/services/ad_service.h"
#include "platform/ui/text.h"

namespace gw {

namespace {
// Saved numbers are kept apart from the enum, so reordering ConsentAnswer cannot change what an
// existing save means.
constexpr int kPersonalised = 1;
constexpr int kNotPersonalised = 2;
}  // namespace

void AdConsent::Describe(Reflection<AdConsent>& r) {
  r.field("panel", &AdConsent::panel)
      .field("answerText", &AdConsent::answerText)
      .method("Open", &AdConsent::Open)
      .method("Close", &AdConsent::Close)
      .method("Personalised", &AdConsent::Personalised)
      .method("NotPersonalised", &AdConsent::NotPersonalised);
}

ConsentAnswer AdConsent::Stored() {
  switch (Prefs::GetInt(kKey)) {
    case kPersonalised: return ConsentAnswer::Accepted;
    case kNotPersonalised: return ConsentAnswer::Refused;
    // Any number other than 1 or 2 counts as not asked.
    default: return ConsentAnswer::NotAsked;
  }
}

void AdConsent::Store(ConsentAnswer answer) {
  // NotAsked is never written, so passing it leaves an earlier answer standing.
  if (answer == ConsentAnswer::NotAsked) return;
  Prefs::SetInt(kKey, answer == ConsentAnswer::Accepted ? kPersonalised : kNotPersonalised);
}

void AdConsent::Open() {
  ShowAnswer();
  if (panel) panel->SetActive(true);
}

void AdConsent::Close() {
  if (panel) panel->SetActive(false);
}

void AdConsent::Personalised() { Answer(ConsentAnswer::Accepted); }
void AdConsent::NotPersonalised() { Answer(ConsentAnswer::Refused); }

void AdConsent::Answer(ConsentAnswer answer) {
  // Must come before ShowAnswer, which reads the answer back from the store.
  Store(answer);
  // One answer stands for both questions the ad network asks (data use and its sale).
  AdService::UpdateConsent(answer, answer);
  ShowAnswer();
  Close();
}

void AdConsent::ShowAnswer() {
  if (!answerText) return;
  switch (Stored()) {
    case ConsentAnswer::Accepted: answerText->text = "Now: personalised ads"; break;
    case ConsentAnswer::Refused: answerText->text = "Now: ads that are not personalised"; break;
    case ConsentAnswer::NotAsked: answerText->text = "Not answered yet: ads are not personalised"; break;
  }
}

}  // namespace gw

using gw::AdConsent;
GW_REGISTER_COMPONENT(AdConsent)
