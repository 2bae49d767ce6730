/*
 * Works out afresh each frame where the player should head and shows it as an arrow and a
 * distance. LateUpdate gates the display, NextGoal picks a world position, and ScreenTurn converts
 * that to an angle. No goal is kept between frames, so switching a marker off moves the arrow on
 * by itself.
 */
#include "tasks/guide_arrow.h"

#include <cmath>
#include <string>

#include "level/gameplay_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "tasks/checkpoint_chain.h"
#include "common/tags.h"

namespace gw {

void GuideArrow::Describe(Reflection<GuideArrow>& r) {
  r.field("arrow", &GuideArrow::arrow).field("distanceText", &GuideArrow::distanceText);
}
GW_REGISTER_COMPONENT(GuideArrow)

bool GuideArrow::NextGoal(Vector3* where) {
  if (LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance) {
    // The first active marker in route order wins; empty or inactive entries are skipped.
    if (auto* route = chain->Route(chain->checkPointObjectNo))
      for (auto& marker : *route)
        if (marker && marker->activeInHierarchy()) {
          *where = marker->transform().position();
          return true;
        }
    if (chain->finishNewObj && chain->finishNewObj->activeInHierarchy()) {
      *where = chain->finishNewObj->transform().position();
      return true;
    }
  }
  // Also reached when a chain exists but has nothing active left.
  for (Behaviour* zone : Engine::Get().FindComponents("TaskComplete"))
    if (zone->isActiveAndEnabled()) {
      *where = zone->transform()->position();
      return true;
    }
  return false;
}

float GuideArrow::ScreenTurn(const Vector3& eye, const Vector3& forward, const Vector3& goal) {
  // On the ground plane: y up, z forward, x right, so a goal to the right turns the arrow clockwise.
  Vector3 to = goal - eye;
  float heading = std::atan2(forward.x, forward.z), bearing = std::atan2(to.x, to.z);
  // Folds the difference into -180 to 180, the shorter way round: heading 170 and bearing -170
  // give -340, which becomes 20.
  return std::remainder(glm::degrees(bearing - heading), 360.0f);
}

void GuideArrow::LateUpdate() {
  if (!arrow) return;
  GameMangere* gm = GameMangere::instance;
  GameObject* machine = GameObject::FindWithTag(tags::kPlayer);
  Vector3 goal;
  const bool driving = gm && gm->DrvCam && gm->DrvCam->activeInHierarchy() && !gm->LevelDone && machine;
  // `goal` is set only when this is true, hence the early return below.
  const bool show = driving && NextGoal(&goal);
  arrow->SetActive(show);
  if (distanceText) distanceText->gameObject()->SetActive(show);
  if (!show) return;
  const Transform& eye = gm->DrvCam->transform();
  // The image counts its turn counter-clockwise.
  arrow->transform().localRotation = QuatFromEuler({0, 0, -ScreenTurn(eye.position(), eye.forward(), goal)});
  if (distanceText) {
    // Measured from the machine, not the camera, and without height: offsets of 3 across, 10 up
    // and 4 ahead read "5 m".
    Vector3 d = goal - machine->transform().position();
    d.y = 0;
    distanceText->text = std::to_string(static_cast<int>(std::lround(glm::length(d)))) + " m";
  }
}

}  // namespace gw
