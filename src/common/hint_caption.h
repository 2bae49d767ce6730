#pragma once
// The task hint banner's line names the job in words from data/settings/objectives.json, so the
// banner never reads another level's job.
#include <string>

#include "platform/game_object.h"

namespace gw {

// Sets the first text under `banner` to the objectives entry `key`; an empty or missing entry
// leaves the line as it is.
void SetHintCaption(GameObject* banner, const std::string& key);

}  // namespace gw
