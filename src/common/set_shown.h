#pragma once
// Switches a scene object on or off, if the scene has it: a missing object skips the step
// (noted in the debug log) instead of stopping the level.
#include "platform/game_object.h"
#include "platform/log.h"

namespace gw {

inline void SetShown(const Ref<GameObject>& go, bool on, const char* what = "object") {
  if (go)
    go->SetActive(on);
  else
    log::Debug("no {} to switch {}: skipped", what, on ? "on" : "off");
}

}  // namespace gw
