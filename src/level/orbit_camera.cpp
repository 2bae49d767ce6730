#include "level/orbit_camera.h"

#include <array>

#include "level/gameplay_controller.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/follow_camera.h"

namespace gw {

MouseOrbitImproved* MouseOrbitImproved::instance = nullptr;

namespace {

// Machines are told apart by the names their copies get when a level brings them in.
struct DistancePreset {
  const char* targetName;
  float distance, distanceMin, distanceMax;
  const char* logLine;  // null: nothing logged
};
constexpr std::array<DistancePreset, 5> kPresets{{
    {"Forklift", 15, 15, 15, "ForkLift"},
    {"Bulldozer(Clone)", 20, 20, 20, nullptr},
    {"dumper truck(Clone)", 20, 20, 20, nullptr},
    {"Exxcavator 1(Clone)", 30, 30, 30, "Excavator"},
    {"cement mixture(Clone)", 12, 10, 12, nullptr},
}};

// Per-frame amounts of the look control, not scaled by the frame time.
constexpr float kInputStep = 0.02f;
constexpr float kScrollStep = 5.0f;
// Degrees per unit of "Mouse X"/"Mouse Y" (about a degree for ten pixels) while dragging the view.
constexpr float kDragStep = 0.02f;
constexpr float kHintSeconds = 2.5f;

}  // namespace

void MouseOrbitImproved::Describe(Reflection<MouseOrbitImproved>& r) {
  r.field("target", &MouseOrbitImproved::target)
      .field("distance", &MouseOrbitImproved::distance)
      .field("xSpeed", &MouseOrbitImproved::xSpeed)
      .field("ySpeed", &MouseOrbitImproved::ySpeed)
      .field("yMinLimit", &MouseOrbitImproved::yMinLimit)
      .field("yMaxLimit", &MouseOrbitImproved::yMaxLimit)
      .field("distanceMin", &MouseOrbitImproved::distanceMin)
      .field("distanceMax", &MouseOrbitImproved::distanceMax);
}
GW_REGISTER_COMPONENT(MouseOrbitImproved)

void MouseOrbitImproved::Start() {
  instance = this;
  Vector3 angles = transform()->eulerAngles();
  x = angles.y;
  y = angles.x;
  rigidbody = GetComponent<Rigidbody>();
  if (rigidbody) rigidbody->freezeRotation = true;
}

void MouseOrbitImproved::OnEnable() {
  if (target) return;  // a target set in the scene stays
  FollowCamera* follow = GetComponent<FollowCamera>();
  if (!follow) follow = Engine::Get().FindObjectOfType<FollowCamera>();
  GameObject* machine = follow ? follow->target() : nullptr;
  if (!machine) return;  // no machine in the level yet: nothing to circle
  target = &machine->transform();
  ApplyDistancePreset(machine->name);
  StartRoutine(OrbitImgOnOFF());
}

void MouseOrbitImproved::OnDisable() { target = nullptr; }

void MouseOrbitImproved::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MouseOrbitImproved::ApplyDistancePreset(const std::string& targetName) {
  for (const DistancePreset& p : kPresets) {
    if (targetName != p.targetName) continue;
    distance = p.distance;
    distanceMin = p.distanceMin;
    distanceMax = p.distanceMax;
    if (p.logLine) log::Info("{}", p.logLine);
    return;
  }
}

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Clamp(angle, min, max);
}

void MouseOrbitImproved::LateUpdate() {
  Transform* around = target.get();
  if (!around) return;
  x += Input::GetAxis("Horizontal") * xSpeed * distance * kInputStep;
  y -= Input::GetAxis("Vertical") * ySpeed * kInputStep;
  // A drag that starts on the view (not on a control) turns it too.
  if (Input::GetMouseButtonDown(0)) dragging_ = !UiSystem::ControlAt(Input::mousePosition());
  if (!Input::GetMouseButton(0)) dragging_ = false;
  if (dragging_) {
    x += Input::GetAxis("Mouse X") * xSpeed * kDragStep;
    y -= Input::GetAxis("Mouse Y") * ySpeed * kDragStep;
  }
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  Quaternion rotation = QuatFromEuler({y, x, 0});
  distance = Clamp(distance - kScrollStep * Input::GetAxis("Mouse ScrollWheel"), distanceMin, distanceMax);
  transform()->SetRotation(rotation);
  transform()->SetPosition(around->position() + rotation * Vector3(0, 0, -distance));
}

Routine MouseOrbitImproved::OrbitImgOnOFF() {
  if (GameMangere* gm = GameMangere::instance; gm && gm->orbitCamImg) gm->orbitCamImg->SetActive(true);
  co_await WaitForSecondsRealtime(kHintSeconds);
  if (GameMangere* gm = GameMangere::instance; gm && gm->orbitCamImg) gm->orbitCamImg->SetActive(false);
}

}  // namespace gw
