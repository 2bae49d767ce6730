/*
 * Stores the scene's `level` as the current play level in Awake; the number goes in as given,
 * unchecked.
 */
#include "sample_level.h"

#include "common/level_keys.h"
#include "platform/prefs.h"

namespace gw {

void SampleLevel::Describe(Reflection<SampleLevel>& r) { r.field("level", &SampleLevel::level); }

void SampleLevel::Awake() { Prefs::SetInt(keys::kPlayLevelNumber, level); }

}  // namespace gw

using gw::SampleLevel;
GW_REGISTER_COMPONENT(SampleLevel)
