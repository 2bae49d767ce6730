#include "level/snow_cover.h"

#include "common/level_keys.h"
#include "platform/game_object.h"
#include "platform/prefs.h"

namespace gw {

void SnowCover::Describe(Reflection<SnowCover>&) {}
GW_REGISTER_COMPONENT(SnowCover)

// The menu writes the mode before the play scene loads, so it holds for the whole scene.
void SnowCover::Awake() { gameObject()->SetActive(Prefs::GetInt(keys::kModeNo) != 0); }

}  // namespace gw
