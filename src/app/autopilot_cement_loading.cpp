// Levels 3 and 19: load cement barrels onto the parked dumper with the forklift. In level 3 the
// worker first walks to the forklift on his joystick and drives its route to the barrel yard.
// Then, for each barrel: fork down, drive into the barrel (it goes onto the fork), fork up, drive
// out to the dumper's side and in against it until the barrel is on the bed, back off.
#include <cmath>
#include <limits>

#include "app/autopilot.h"
#include "app/autopilot_job.h"
#include "level/gameplay_controller.h"
#include "machines/fork_lift_cement_capture.h"
#include "machines/forklift.h"
#include "machines/loading_cement.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tasks/checkpoint_chain.h"
#include "common/tags.h"

namespace gw {

namespace {

constexpr float kRoadKmh = 12;      // between barrels and the dumper
constexpr float kCloseKmh = 5;      // the last metres to a barrel or the bed
constexpr float kForkCarry = 1.9f;  // fork height for the ride to the bed, over its sides
constexpr float kStaging = 10;      // metres out from the dumper's side to line up
constexpr float kBackOffSeconds = 3;

// Degrees the target lies to the right of the machine's heading.
float Bearing(const Transform& t, const Vector3& target) {
  Vector3 to = target - t.position(), fwd = t.forward();
  to.y = fwd.y = 0;
  if (glm::length(to) < 0.1f || glm::length(fwd) < 0.1f) return 0;
  to = glm::normalize(to);
  fwd = glm::normalize(fwd);
  return glm::degrees(std::atan2(fwd.z * to.x - fwd.x * to.z, glm::dot(fwd, to)));
}

float FlatDistance(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

class CementLoadingJob : public AutopilotJob {
 public:
  bool Step(Autopilot& pilot) override {
    GameMangere* gm = GameMangere::instance;
    Forklift* lift = FindLift();
    if (!gm || !lift) return false;
    const double now = Time::realtimeSinceStartup;
    if (Walking(*gm)) {
      WalkTo(*gm->Worker, BoardingPoint(*lift));
      return true;
    }
    Input::SetAxis("Horizontal1", 0);
    Input::SetAxis("Vertical1", 0);
    if (RouteShown()) return false;  // level 3: the route to the barrel yard

    GameObject& machine = *lift->gameObject();
    auto* capture = machine.GetComponent<ForkLiftCementCapture>();
    const bool carrying = capture && capture->barrelsObject && capture->barrelsObject->activeSelf();
    pilot.Release();
    if (now < backOffUntil_) {
      Input::SetButton("Reverse", true);
      Fork(*lift, lift->forkMaxDown);
      return true;
    }
    if (!carrying) {
      if (wasCarrying_) {  // on the bed: back away so the next one can be taken
        wasCarrying_ = false;
        staged_ = false;
        backOffUntil_ = now + kBackOffSeconds;
        return true;
      }
      Fork(*lift, lift->forkMaxDown);
      if (GameObject* barrel = NearestBarrel(machine, capture)) {
        const Vector3 at = barrel->transform().position();
        DriveTo(machine, at, FlatDistance(machine.transform().position(), at) < 8 ? kCloseKmh : kRoadKmh, now);
      }
      return true;
    }
    wasCarrying_ = true;
    Fork(*lift, kForkCarry);
    LoadingCement* area = LoadingCement::instance;
    if (!area || !area->Dumper) return true;
    const Vector3 bed = area->transform()->position();
    Vector3 side = area->Dumper->transform().right();
    if (glm::dot(machine.transform().position() - bed, side) < 0) side = -side;
    const Vector3 lineUp = bed + side * kStaging;
    if (!staged_) {
      if (DriveTo(machine, lineUp, kRoadKmh, now) < 2) staged_ = true;
    } else {
      DriveTo(machine, bed, kCloseKmh, now);
    }
    return true;
  }

 private:
  static Forklift* FindLift() {
    for (Behaviour* b : Engine::Get().FindComponents("Forklift"))
      if (b->isActiveAndEnabled()) return static_cast<Forklift*>(b);
    return nullptr;
  }
  static bool Walking(const GameMangere& gm) {
    return gm.Worker && gm.Worker->activeInHierarchy() && gm.WorkerJoyStick && gm.WorkerJoyStick->activeInHierarchy();
  }
  static Vector3 BoardingPoint(Forklift& lift) {
    Transform* zone = lift.transform()->Find("BoardingZone");
    return zone ? zone->position() : lift.transform()->position();
  }
  static bool RouteShown() {
    LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance;
    if (!chain || !chain->isActiveAndEnabled()) return false;
    if (auto* route = chain->Route(chain->checkPointObjectNo))
      for (auto& marker : *route)
        if (marker && marker->activeInHierarchy()) return true;
    return false;
  }
  static GameObject* NearestBarrel(GameObject& machine, ForkLiftCementCapture* capture) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* barrel : GameObject::FindObjectsWithTag(tags::kCement)) {
      if (capture && barrel == capture->barrelsObject.get()) continue;
      float d = FlatDistance(barrel->transform().position(), machine.transform().position());
      if (d < bestDistance) {
        bestDistance = d;
        best = barrel;
      }
    }
    return best;
  }

  // The worker's joystick: the stick points the way to go in the worker's own frame.
  static void WalkTo(GameObject& worker, const Vector3& target) {
    Vector3 local = worker.transform().InverseTransformDirection(target - worker.transform().position());
    Vector2 stick(local.x, local.z);
    if (glm::length(stick) > 1e-3f) stick = glm::normalize(stick);
    Input::SetAxis("Horizontal1", stick.x);
    Input::SetAxis("Vertical1", stick.y);
  }

  // The fork buttons, held until the fork is at the height.
  static void Fork(Forklift& lift, float height) {
    const float z = lift.fork ? lift.fork->localPosition.z : height;
    Input::SetButton("ForkUp", z < height - 0.05f);
    Input::SetButton("ForkDown", z > height + 0.05f);
  }

  // The drive buttons toward a point, no faster than `kmh`; backs out when stuck. Returns the
  // distance still to go.
  float DriveTo(GameObject& machine, const Vector3& target, float kmh, double now) {
    Transform& t = machine.transform();
    const float distance = FlatDistance(t.position(), target);
    if (FlatDistance(t.position(), lastPosition_) > 0.3f || !Input::GetButton("Throttle")) {
      lastPosition_ = t.position();
      lastMoved_ = now;
    }
    if (now - lastMoved_ > 3) {  // pressed against something: back out and try again
      backOffUntil_ = now + 1.5;
      lastMoved_ = now;
    }
    const float error = Bearing(t, target);
    float speed = 0;
    if (auto* vc = machine.GetComponent<VehicleController>()) speed = std::abs(vc->speedKmh());
    const float wanted = std::abs(error) > 40 ? std::min(kmh, 6.0f) : kmh;
    Input::SetButton("Throttle", speed < wanted);
    Input::SetButton("Brake", speed > wanted + 3);
    Input::SetButton("Left", error < -3);
    Input::SetButton("Right", error > 3);
    return distance;
  }

  double backOffUntil_ = -1;
  bool wasCarrying_ = false;
  bool staged_ = false;
  Vector3 lastPosition_{0, 0, 0};
  double lastMoved_ = 0;
};

}  // namespace

GW_AUTOPILOT_JOB(CementLoadingJob, 3, 19);

}  // namespace gw
