/*
 * Follows the animator's choice of state: parameters are set from the test, frames of 0.125 s are
 * run, and the current state, its time and the animated pose are compared. Two scenes are shared,
 * a door held open by a bool and a button pulsed by a trigger. The frame that takes a transition
 * also advances the new state, so the expected times count that frame too.
 */
#include <gtest/gtest.h>

#include "platform/anim/anim_world.h"

// Which clip plays: parameters, triggers, conditionless exits, speed, rewinding.
namespace gw::test {
namespace {

// "Open" is both a state and a parameter. The two clips write the same track, so entering Closed
// turns the door back to 0, and a blend of 0 makes that happen within one frame.
const char* kDoor = R"({"objects": [{"name": "Gate", "children": [{"name": "Door"}], "components": [{
  "type": "Animator", "defaultState": "Closed",
  "clips": [{"name": "closed", "tracks": [{"path": "Door", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]]]}]},
            {"name": "open", "tracks": [{"path": "Door", "property": "localEulerAngles",
                                         "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]}],
  "states": [{"name": "Closed", "clip": "closed"}, {"name": "Open", "clip": "open"}],
  "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"param": "Open", "is": true}], "blend": 0},
                  {"from": "Open", "to": "Closed", "conditions": [{"param": "Open", "is": false}], "blend": 0}]}]}]})";

float Yaw(const std::string& path) { return AnimWorld::At(path).localEulerAngles().y; }

TEST(AnimatorStates, ABoolParameterOpensAndClosesTheDoor) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(kDoor));
  Animator* a = AnimWorld::AnimatorAt("/Gate");
  w.Frames(2);
  EXPECT_EQ("Closed", a->currentStateName());
  a->SetBool("Open", true);
  // The transition is taken in the first of these frames, so Open has run 4 * 0.125 = 0.5 s and
  // the door is half way to 90.
  w.Frames(4);
  EXPECT_EQ("Open", a->currentStateName());
  EXPECT_NEAR(45, Yaw("/Gate/Door"), 1e-3);
  w.Frames(8);
  EXPECT_NEAR(90, Yaw("/Gate/Door"), 1e-3);  // a clip played once holds its last key
  a->SetBool("Open", false);
  w.Frames(1);
  EXPECT_EQ("Closed", a->currentStateName());
  EXPECT_NEAR(0, Yaw("/Gate/Door"), 1e-3);
}

TEST(AnimatorStates, NumberConditionsAndTheSpeedParameterDriveTheWorker) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Worker", "children": [{"name": "Legs"}], "components": [{
    "type": "Animator",
    "clips": [{"name": "idle", "loop": true, "tracks": [{"path": "Legs", "property": "localPosition", "keys": [[0, [0, 0, 0]]]}]},
              {"name": "walk", "loop": true, "length": 1,
               "tracks": [{"path": "Legs", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk", "speedParameter": "speed"}],
    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"param": "speed", "greater": 0.1}], "blend": 0},
                    {"from": "Walk", "to": "Idle", "conditions": [{"param": "speed", "less": 0.1}], "blend": 0}]}]}]})"));
  Animator* a = AnimWorld::AnimatorAt("/Worker");
  w.Frames(1);
  a->SetFloat("speed", 0.05f);
  w.Frames(2);
  EXPECT_EQ("Idle", a->currentStateName());
  // One parameter does two jobs here: 0.5 passes the 0.1 threshold and is also the playing speed
  // of Walk. Four frames give 4 * 0.125 * 0.5 = 0.25 s of state time.
  a->SetFloat("speed", 0.5f);
  w.Frames(4);  // half a second at half speed
  EXPECT_EQ("Walk", a->currentStateName());
  EXPECT_NEAR(0.25f, a->stateTime(), 1e-5);
  EXPECT_NEAR(0.25f, AnimWorld::At("/Worker/Legs").localPosition.x, 1e-5);
  // A speed of 0 stops Walk's own clock, yet its transitions are still tested, so the worker gets
  // back to Idle.
  a->SetFloat("speed", 0);
  w.Frames(1);
  EXPECT_EQ("Idle", a->currentStateName());
}

// The "*" lets the trigger fire from either state, Pulse included. The way back to Rest has no
// conditions and is taken when the pulse clip ends, at 0.5 s.
const char* kButton = R"({"objects": [{"name": "Button", "components": [{
  "type": "Animator",
  "clips": [{"name": "rest", "tracks": [{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]]]}]},
            {"name": "pulse", "tracks": [{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}],
  "states": [{"name": "Rest", "clip": "rest"}, {"name": "Pulse", "clip": "pulse"}],
  "transitions": [{"from": "*", "to": "Pulse", "conditions": [{"trigger": "pulse"}], "blend": 0},
                  {"from": "Pulse", "to": "Rest", "blend": 0}]}]}]})";

// Frames spent entering the pulse state, over `frames` frames.
int PulsesOver(AnimWorld& w, Animator* a, int frames) {
  int entries = 0;
  // Starts from the present state, so a pulse already running at the call is not counted as an
  // entry.
  std::string last = a->currentStateName();
  for (int i = 0; i < frames; ++i) {
    w.Frames(1);
    // Counts changes of state name. A pulse restarted from within Pulse goes unnoticed here, so
    // restarts have to be checked through stateTime.
    if (a->currentStateName() == "Pulse" && last != "Pulse") ++entries;
    last = a->currentStateName();
  }
  return entries;
}

TEST(AnimatorStates, ATriggerIsUsedUpByTheTransitionItFires) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(kButton));
  Animator* a = AnimWorld::AnimatorAt("/Button");
  w.Frames(1);
  a->SetTrigger("pulse");
  a->SetTrigger("pulse");  // setting twice before it is used is still one pulse
  // Twenty frames are 2.5 s, time for several pulses of 0.5 s. A trigger that outlived its
  // transition would show up as more than one entry.
  EXPECT_EQ(1, PulsesOver(w, a, 20));
  EXPECT_EQ("Rest", a->currentStateName());  // the clip without conditions went back at its end
  a->SetTrigger("pulse");
  // Withdrawn before any frame has run, so no transition ever sees it.
  a->ResetTrigger("pulse");
  EXPECT_EQ(0, PulsesOver(w, a, 5));
}

TEST(AnimatorStates, ATriggerIntoThePlayingStateRestartsIt) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(kButton));
  Animator* a = AnimWorld::AnimatorAt("/Button");
  w.Frames(1);
  a->SetTrigger("pulse");
  // Stops at 0.375 s, short of the clip's end at 0.5 s, so the state is still Pulse when the
  // trigger comes again.
  w.Frames(3);
  EXPECT_NEAR(0.375f, a->stateTime(), 1e-5);
  a->SetTrigger("pulse");
  w.Frames(1);
  EXPECT_EQ("Pulse", a->currentStateName());
  // The name is Pulse either way; the time proves the restart. Without one it would be 0.375 +
  // 0.125 = 0.5.
  EXPECT_NEAR(0.125f, a->stateTime(), 1e-5);
}

TEST(AnimatorStates, SwitchingTheObjectOffRewindsStateAndParameters) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(kDoor));
  Animator* a = AnimWorld::AnimatorAt("/Gate");
  a->SetBool("Open", true);
  w.Frames(3);
  EXPECT_EQ("Open", a->currentStateName());
  GameObject::Find("/Gate")->SetActive(false);
  // Off and on again with no frame between: the rewind comes from the switching itself, and the
  // parameter reads false before the next frame.
  GameObject::Find("/Gate")->SetActive(true);
  EXPECT_FALSE(a->GetBool("Open"));
  w.Frames(1);
  EXPECT_EQ("Closed", a->currentStateName());
  EXPECT_NEAR(0, Yaw("/Gate/Door"), 1e-3);
}

TEST(AnimatorStates, ACopyAnimatesItsOwnParts) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(kDoor));
  // Copied before the first frame. The track path "Door" has to lead to the copy's own child, or
  // opening the copy would turn the original's door.
  GameObject* copy = Instantiate(GameObject::Find("/Gate"), Vector3(5, 0, 0), kIdentity);
  copy->GetComponent<Animator>()->SetBool("Open", true);
  w.Frames(10);
  // Ten frames are 1.25 s, past the one-second clip, so the copy's door is held at 90 while the
  // original's stays at 0.
  EXPECT_NEAR(90, copy->transform().Find("Door")->localEulerAngles().y, 1e-3);
  EXPECT_NEAR(0, Yaw("/Gate/Door"), 1e-3);
}

}  // namespace
}  // namespace gw::test
