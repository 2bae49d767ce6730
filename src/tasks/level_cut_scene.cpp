/*
 * Publishes one level's cut-scene cast through a static pointer, set in Awake and cleared in
 * OnDestroy; the rest offers its fields to reflection by name.
 */
#include "tasks/level_cut_scene.h"

#include "platform/log.h"

namespace gw {

LevelWiseCutSceneManager* LevelWiseCutSceneManager::instance = nullptr;

void LevelWiseCutSceneManager::Describe(Reflection<LevelWiseCutSceneManager>& r) {
  r.field("manTalkingAnim", &LevelWiseCutSceneManager::manTalkingAnim)
      .field("driverTalkingAnim", &LevelWiseCutSceneManager::driverTalkingAnim)
      .field("driverCurrentPos", &LevelWiseCutSceneManager::driverCurrentPos)
      .field("camerasManagment", &LevelWiseCutSceneManager::camerasManagment);
}
GW_REGISTER_COMPONENT(LevelWiseCutSceneManager)

void LevelWiseCutSceneManager::Awake() {
  instance = this;
  log::Debug("Works");
}

void LevelWiseCutSceneManager::OnDestroy() {
  // Another object may have taken over the pointer by now, and its registration must survive this
  // one's destruction.
  if (instance == this) instance = nullptr;
}

}  // namespace gw
