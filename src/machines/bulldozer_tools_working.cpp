/*
 * Copies the blade slider's angle to the arm and the blade collider each frame on levels with the
 * blade panel, and tells the gameplay controller whether the blade is low enough. Start looks for
 * the slider where the level's rules ask for it and shows one of the two shovels.
 */
#include "machines/bulldozer_tools_working.h"

#include "level/gameplay_controller.h"
#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "common/tags.h"

namespace gw {

namespace {

// Levels whose blade follows the slider: the bush, stone and wall jobs, those with the blade panel.
bool BladeWorks() { return CurrentRules().panels == Panels::BulldozerBlade; }

}  // namespace

void BulldozerToolsWorking::Describe(Reflection<BulldozerToolsWorking>& r) {
  r.field("bigArm", &BulldozerToolsWorking::bigArm)
      .field("collider", &BulldozerToolsWorking::collider)
      .field("shovelNew", &BulldozerToolsWorking::shovelNew)
      .field("shovelOld", &BulldozerToolsWorking::shovelOld)
      .field("bigArmSpeed", &BulldozerToolsWorking::bigArmSpeed)
      .field("Shoval", &BulldozerToolsWorking::Shoval);
}

void BulldozerToolsWorking::Start() {
  const LevelRules& rules = CurrentRules();
  // A slider already assigned in the scene wins; the search by tag fills in only an empty one.
  if (rules.bladeFindsSlider && !Shoval) {
    GameObject* holder = GameObject::FindWithTag(tags::kSlider);
    Shoval = holder ? holder->GetComponent<Slider>() : nullptr;
  }
  SetShown(shovelNew, rules.newBlade, "shovelNew");
  SetShown(shovelOld, !rules.newBlade, "shovelOld");
}

void BulldozerToolsWorking::Update() {
  if (!BladeWorks()) return;
  // Without a slider the parts stay put and the controller's flag is not touched.
  if (!Shoval) return missing_.Report(*gameObject(), "blade slider (an active object tagged \"Slider\")");
  const float v = Shoval->value;
  for (const Ref<GameObject>* part : {&bigArm, &collider})
    if (*part) (*part)->transform().SetLocalEulerAngles(Vector3(v, 0, 0));
  // Larger angles are lower: -3 counts as low enough, -10 does not.
  if (GameMangere* gm = GameMangere::instance) gm->shovelValueExact = v >= kLowEnough;
}

}  // namespace gw

using gw::BulldozerToolsWorking;
GW_REGISTER_COMPONENT(BulldozerToolsWorking)
