/*
 * Asks the service whether it is initialized before creating an adapter, so a repeated Awake
 * allocates nothing and leaves the running adapter in place.
 */
#include "ads/initialize_playmaker_ads.h"

#include "ads/ad_consent.h"
#include "ads/custom_admob.h"
#include "platform/services/ad_service.h"

namespace gw {

void InitializePlaymakerAds::Awake() {
  if (!AdService::initialized()) AdService::Initialize(std::make_unique<CustomAdmob>(), AdConsent::Stored());
}

}  // namespace gw

using gw::InitializePlaymakerAds;
GW_REGISTER_COMPONENT(InitializePlaymakerAds)
