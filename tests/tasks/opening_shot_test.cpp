// Every level's opening shot shows the level's first machine and where its job is, from the first
// frame of the shot to its last: the shot camera's flyover is sampled at both ends and the machine
// and the goal must fall inside the picture, in front of the camera.
#include <gtest/gtest.h>

#include <string>

#include "common/level_rules.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/scene_loader.h"
#include "tasks/cut_scene_manager.h"
#include "test_world.h"

namespace gw::test {
namespace {

// Where a world point lands in the picture: x and y from -1 to 1 inside it, z > 0 in front.
Vector3 InPicture(const Camera& cam, const Vector3& world) {
  glm::vec4 clip = cam.ProjectionMatrix(16.0f / 9.0f) * cam.ViewMatrix() * glm::vec4(world, 1);
  return {clip.x / clip.w, clip.y / clip.w, clip.w};
}

// Puts the shot camera where its flyover has it `t` seconds into the shot.
void PoseAt(Transform& shot, const AnimationClip& flyover, float t) {
  for (const AnimationTrack& track : flyover.tracks) {
    Color v = track.Sample(t, false);
    if (track.property == "localPosition") shot.localPosition = Vector3(v);
    if (track.property == "localEulerAngles") shot.SetLocalEulerAngles(Vector3(v));
  }
}

// The first of the level's goals the cut scene carries a copy of.
Transform* GoalOf(Transform& cutScene) {
  for (const char* name : {"SetForklift", "SetTaskZone", "SetParking"})
    if (Transform* t = cutScene.Find(name)) return t;
  return nullptr;
}

TEST(OpeningShotFraming, EveryLevelsShotFramesItsMachineAndItsGoalThroughout) {
  TestWorld w;
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::string error;
    GameObject* holder = w.BuildPlayScene(level, &error);
    ASSERT_NE(nullptr, holder) << error;
    Transform* rig = holder->transform().Find("CutScenes");
    ASSERT_NE(nullptr, rig);
    Transform* cutScene = rig->Find("CutScene" + std::to_string(level));
    ASSERT_NE(nullptr, cutScene);
    Transform* machine = cutScene->Find("Cast/Machine");
    Transform* shot = cutScene->Find("Cast/Crew/ShotPivot/OpeningShot");
    Transform* goal = GoalOf(*cutScene);
    ASSERT_TRUE(machine && shot && goal);
    const Camera* cam = shot->gameObject()->GetComponent<Camera>();
    const Animator* anim = shot->gameObject()->GetComponent<Animator>();
    ASSERT_TRUE(cam && anim && !anim->clips.empty());

    const float length = CutSceneManager::levelsCutSceneStartTime[level - 1];
    for (float t : {0.0f, length}) {
      SCOPED_TRACE("at " + std::to_string(t) + " s");
      PoseAt(*shot, anim->clips[0], t);
      for (const auto& [what, where] : {std::pair{"machine", machine->TransformPoint(Vector3(0, 1.5f, 0))},
                                        std::pair{"goal", goal->position()}}) {
        Vector3 p = InPicture(*cam, where);
        EXPECT_GT(p.z, 0) << what << " is behind the camera";
        EXPECT_LT(std::abs(p.x), 0.9f) << what << " is off the picture sideways";
        EXPECT_LT(std::abs(p.y), 0.9f) << what << " is off the picture up or down";
      }
    }
    Engine::Get().DestroyImmediate(holder);
  }
}

}  // namespace
}  // namespace gw::test
