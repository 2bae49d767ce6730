#pragma once
// The machine camera: follows the object tagged "Player" from behind and above (the chase view)
// or from the hood or wheel view the machine offers (VehicleViews). Its view button cycles a
// counter through those views and hands over to the game's free-look camera as one more view;
// the game installs the hooks for what lies outside this camera (the driver figure, the
// free-look camera, its hint image). Switching this camera off is SetEnabled(false).
//
// It moves in LateUpdate, after the physics steps of the frame have moved the machine, and
// places itself on the machine's pose interpolated across the last step, so a 60 fps frame over
// 50 Hz physics shows no judder (the view runs one physics step behind the machine).
#include <functional>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class VehicleViews;

class FollowCamera : public Behaviour {
 public:
  static void Describe(Reflection<FollowCamera>& r);

  enum class View { Chase, Hood, Wheel };

  // View button presses: 1 hood, 2 wheel or free look, 3 and above back to chase. The game sets
  // it past 2 when it hands over a new machine, so the next press returns to the chase view.
  int viewSwitchCounter = 0;
  // Seconds the chase view takes to catch up with the machine (critically damped).
  float smoothTime = 0.3f;

  // Hooks the game installs; an empty hook is skipped.
  std::function<void(bool shown)> onDriverFigure;
  std::function<void(bool on)> onOrbitCamera;
  std::function<void()> onHideOrbitHint;

  // Takes the active object tagged "Player" as the machine to follow (none if there is none).
  void Retarget();
  // The machine followed now; looked up again when the previous one is gone.
  GameObject* target();
  View view() const { return view_; }

  // One press of the view button.
  void SwitchView();
  // Switches view when the "View" button went down this frame, at most once a frame. The rig
  // also calls it while this camera is off, since then this camera's Update does not run.
  void PollViewButton();

  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation = kIdentity;
  };

  void Follow(GameObject* machine);
  VehicleViews* Views() const;
  Pose MachinePose() const;
  Pose ShownMachinePose();
  Vector3 ChasePoint(const Pose& machine) const;
  void PlaceChase(const Pose& machine, float dt);
  void PlaceAt(const Pose& machine, const Transform& viewPoint);
  void KeepAboveGround(const Pose& machine, Vector3& camera) const;

  Ref<GameObject> target_;
  View view_ = View::Chase;
  Pose stepStart_;          // the machine's pose before the last physics step
  Pose lastFrame_;          // the machine's pose at the end of the previous frame
  int stepsSinceFrame_ = 0;
  float sinceStep_ = 0;     // scaled seconds of frame time not yet covered by a physics step
  bool snap_ = true;        // jump to the view instead of gliding there (new machine, just enabled)
  Vector3 velocity_{0, 0, 0};
  int buttonFrame_ = -1;
};

}  // namespace gw
