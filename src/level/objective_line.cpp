/*
 * Start looks up the text once, under a key such as "level3", and Update then polls the cut scene,
 * so nothing has to notify this component.
 */
#include "level/objective_line.h"

#include <string>

#include "common/level_keys.h"
#include "common/set_shown.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "tasks/cut_scene_manager.h"

namespace gw {

void ObjectiveLine::Describe(Reflection<ObjectiveLine>& r) {
  r.field("band", &ObjectiveLine::band).field("line", &ObjectiveLine::line);
}
GW_REGISTER_COMPONENT(ObjectiveLine)

void ObjectiveLine::Start() {
  const std::string job = Settings::Get("objectives", "level" + std::to_string(keys::CurrentLevel()));
  if (job.empty()) log::Debug("ObjectiveLine: no objective for level {}", keys::CurrentLevel());
  if (line) line->text = job;
  SetShown(band, false, "objective band");
}

void ObjectiveLine::Update() {
  const CutSceneManager* cut = CutSceneManager::instance;
  // An empty job text keeps the band hidden for the whole level.
  const bool shown = cut && cut->HandedOver() && line && !line->text.empty();
  // SetActive is called only on a change, not every frame.
  if (band && band->activeSelf() != shown) band->SetActive(shown);
}

}  // namespace gw
