/*
 * Plays animator clips in small scenes written as JSON and checks what they leave on transforms,
 * components and logs. A test loads its scene into an AnimWorld, steps it with Frames, then reads
 * the objects back by path. One frame lasts 0.125 s, and the expected values follow from that:
 * four frames are half a second. Load returns its error text, which the test of malformed
 * animations searches.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/anim_world.h"
#include "platform/log_capture.h"
#include "platform/time.h"
#include "platform/ui/slider.h"

// How a clip plays: looping, blending, events, clocks, and what tracks can write.
namespace gw::test {
namespace {

// One object "Box" whose animator slides it from x 0 to x 1 over a second.
std::string Slider(bool loop, const std::string& extra = "") {
  // The extra text lands between the type and the clips of the Animator, so it has to be whole
  // JSON members with a trailing comma, such as "unscaledTime": true followed by a comma.
  return std::string(R"({"objects": [{"name": "Box", "components": [{"type": "AnimProbe"}, {"type": "Animator", )") +
         extra + R"("clips": [{"name": "slide", "loop": )" + (loop ? "true" : "false") +
         R"(, "tracks": [{"path": "", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}]}]}]})";
}

// The clip moves x by one unit per second from 0, so while it plays at normal speed x equals the
// state time in seconds.
float X() { return AnimWorld::At("/Box").localPosition.x; }

TEST(AnimatorPlayback, ALoopStartsOverWhileAOnceClipHoldsItsEnd) {
  struct Case {
    bool loop;
    float x;
  };
  // After 1.25 s the loop has wrapped to 1.25 - 1 = 0.25, while the clip played once is held at
  // its length, 1. The state time wraps and stops in the same way as the pose.
  for (Case c : {Case{true, 0.25f}, Case{false, 1.0f}}) {
    SCOPED_TRACE(c.loop);
    AnimWorld w;
    ASSERT_EQ("", w.Load(Slider(c.loop)));
    w.Frames(10);  // 1.25 s
    EXPECT_NEAR(c.x, X(), 1e-5);
    EXPECT_NEAR(c.x, AnimWorld::AnimatorAt("/Box")->stateTime(), 1e-5);
  }
}

TEST(AnimatorPlayback, ACrossFadeIsHalfWayAtHalfItsTime) {
  AnimWorld w;
  // Both clips have a single key per track, so their poses are constant and the blend weight alone
  // decides what is seen.
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Cam", "components": [{"type": "Animator",
    "clips": [{"name": "a", "tracks": [{"path": "", "property": "localPosition", "keys": [[0, [2, 0, 0]]]},
                                       {"path": "", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]]]}]},
              {"name": "b", "tracks": [{"path": "", "property": "localPosition", "keys": [[0, [10, 0, 0]]]},
                                       {"path": "", "property": "localEulerAngles", "keys": [[0, [0, 90, 0]]]}]}],
    "states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "go", "is": true}], "blend": 0.5}]}]}]})"));
  Animator* a = AnimWorld::AnimatorAt("/Cam");
  w.Frames(2);
  a->SetBool("go", true);
  // The frame that takes the transition already counts towards the blend: two frames are 0.25 s of
  // 0.5 s, a weight of one half. That gives x = 2 + (10 - 2) / 2 = 6 and a yaw of 45.
  w.Frames(2);
  EXPECT_TRUE(a->inTransition());
  EXPECT_NEAR(6, AnimWorld::At("/Cam").localPosition.x, 1e-4);
  EXPECT_NEAR(45, AnimWorld::At("/Cam").localEulerAngles().y, 1e-3);
  // Two more frames complete the 0.5 s, so the blend is over and the pose is that of clip b alone.
  w.Frames(2);
  EXPECT_FALSE(a->inTransition());
  EXPECT_NEAR(10, AnimWorld::At("/Cam").localPosition.x, 1e-4);
  EXPECT_NEAR(90, AnimWorld::At("/Cam").localEulerAngles().y, 1e-3);
}

TEST(AnimatorPlayback, EventsFireOncePerPass) {
  struct Case {
    bool loop;
    float time;
    int pings;  // after 3.125 s of a one-second clip
  };
  // Worked over 3.125 s: a loop passes 0.5 at 0.5, 1.5 and 2.5 s, which is 3 pings. An event at 0
  // also fires on the very first frame, so it counts 0, 1, 2 and 3 s, which is 4. An event at the
  // clip's end fires at 1, 2 and 3 s, and is not lost when the clip plays once.
  const Case cases[] = {{true, 0.5f, 3}, {false, 0.5f, 1}, {true, 0, 4}, {false, 0, 1}, {true, 1, 3}, {false, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.time);
    AnimWorld w;
    // The two calls name the same object in two ways, "." for the animator's own object and "/Box"
    // as a full path. Both reach the one probe.
    std::string clip = std::string(R"({"objects": [{"name": "Box", "components": [{"type": "AnimProbe"}, {"type": "Animator",
      "clips": [{"name": "c", "length": 1, "loop": )") + (c.loop ? "true" : "false") +
                       R"(, "events": [{"time": )" + std::to_string(c.time) +
                       R"(, "call": ".:AnimProbe.Ping"}, {"time": 0.75, "call": "/Box:AnimProbe.Say", "arg": "yes"}]}]}]}]})";
    ASSERT_EQ("", w.Load(clip));
    auto* probe = GameObject::Find("/Box")->GetComponent<AnimProbe>();
    w.Frames(25);
    EXPECT_EQ(c.pings, probe->pings);
    // The second event sits at 0.75, so a loop passes it at 0.75, 1.75 and 2.75 s.
    EXPECT_EQ(c.loop ? 3u : 1u, probe->words.size());
    EXPECT_EQ("yes", probe->words.front());
  }
}

TEST(AnimatorPlayback, ADisabledAnimatorIsFrozenAndResumesWhereItStopped) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(Slider(true, R"("states": [{"name": "Slide", "clip": "slide"}, {"name": "Still"}],
    "transitions": [{"from": "Slide", "to": "Still", "conditions": [{"param": "stop", "is": true}]}], )")));
  Animator* a = AnimWorld::AnimatorAt("/Box");
  w.Frames(4);
  a->SetEnabled(false);
  // The condition for leaving Slide is met while the animator is off, which shows that transitions
  // are frozen along with the clock.
  a->SetBool("stop", true);
  w.Frames(4);
  EXPECT_NEAR(0.5f, X(), 1e-5);
  EXPECT_EQ("Slide", a->currentStateName());
  EXPECT_NEAR(0.5f, a->stateTime(), 1e-5);
  // Cleared before the animator is switched on again, or the next frame would find the condition
  // met and leave Slide.
  a->SetBool("stop", false);
  a->SetEnabled(true);
  w.Frames(1);
  // The four frames spent disabled add nothing: 0.5 + 0.125 = 0.625.
  EXPECT_NEAR(0.625f, X(), 1e-5);
}

TEST(AnimatorPlayback, OnlyAnUnscaledAnimatorMovesWhileTimeStandsStill) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled);
    AnimWorld w;
    ASSERT_EQ("", w.Load(Slider(false, unscaled ? R"("unscaledTime": true, )" : "")));
    w.Frames(1);
    // Stopped after one normal frame, so both animators stand at 0.125. The two frames that follow
    // add 0.25 to the unscaled one and nothing to the other.
    Time::timeScale = 0;
    w.Frames(2);
    EXPECT_NEAR(unscaled ? 0.375f : 0.125f, X(), 1e-5);
  }
}

TEST(AnimatorPlayback, TracksSwitchObjectsAndWriteComponentFields) {
  AnimWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Panel", "children": [{"name": "Lamp", "active": false}],
    "components": [{"type": "AnimProbe"}, {"type": "Animator", "clips": [{"name": "fill", "tracks": [
      {"path": "Lamp", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "", "property": "AnimProbe.level", "keys": [[0, 0], [1, 2]]},
      {"path": "", "property": "AnimProbe.steps", "keys": [[0, 0], [1, 8]]},
      {"path": "", "property": "AnimProbe.lit", "keys": [[0, false], [0.25, true]]},
      {"path": "", "property": "AnimProbe.tint", "keys": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]}]}]}]}]})"));
  auto* probe = GameObject::Find("/Panel")->GetComponent<AnimProbe>();
  GameObject* lamp = GameObject::Find("/Panel/Lamp");
  // At 0.125 s the number tracks have moved an eighth of the way: level is 2 / 8 and steps is 8 /
  // 8. The bool tracks hold their first key until the next one is reached, so lit and the lamp are
  // still off.
  w.Frames(1);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(probe->lit);
  EXPECT_NEAR(0.25f, probe->level, 1e-5);
  EXPECT_EQ(1, probe->steps);
  // Now at 0.5 s. The lamp's second key lies exactly there and already applies, steps is 8 * 0.5 =
  // 4, and the tint's alpha is half way from 1 to 0.
  w.Frames(3);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(probe->lit);
  EXPECT_NEAR(1.0f, probe->level, 1e-5);
  EXPECT_EQ(4, probe->steps);
  EXPECT_NEAR(0.5f, probe->tint.a, 1e-5);
}

TEST(AnimatorPlayback, ATrackThatFindsNothingIsReportedAndTheRestStillPlay) {
  // Created before the world, so that it is in place for whatever loading and playing log.
  LogCapture capture;
  AnimWorld w;
  // A missing object or component does not make Load fail. The two tracks that cannot be bound are
  // reported in the log, and the third still moves the box to 0.5.
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Box", "components": [{"type": "Animator", "clips": [{"name": "c", "tracks": [
      {"path": "Missing", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [5, 0, 0]]]},
      {"path": "", "property": "Rigidbody.mass", "keys": [[0, 1]]},
      {"path": "", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}]}]}]})"));
  w.Frames(4);
  EXPECT_NEAR(0.5f, X(), 1e-5);
  std::string all;
  // Joined into one text so that the checks depend neither on the order of the messages nor on how
  // many other lines were logged.
  for (auto& line : capture.Lines()) all += line + "\n";
  EXPECT_NE(std::string::npos, all.find("/Box: animation 'c', track Missing localPosition: no object 'Missing'")) << all;
  EXPECT_NE(std::string::npos, all.find("no component Rigidbody on /Box")) << all;
}

TEST(AnimatorPlayback, MalformedAnimationsAreRefusedWhereTheyAreWritten) {
  struct Case {
    const char* animator;
    const char* message;
  };
  // Each row is the animator's JSON and a fragment of the error it must cause. The conditions fail
  // on an unknown comparison and on a fraction given to "equals"; the events fail on a missing
  // object, a missing operation and a missing time.
  const Case cases[] = {
      {R"("clips": [{"name": "c", "tracks": [{"path": "", "property": "localScale", "keys": [[0]]}]}])",
       "a key is [time, value]"},
      {R"("clips": [{"name": "c", "tracks": [{"path": "", "property": "localScale", "keys": [[0, "big"]]}]}])",
       "a key's value is a number"},
      {R"("transitions": [{"from": "A", "to": "B", "conditions": [{"param": "x", "bigger": 1}]}])",
       "unknown condition 'bigger'"},
      {R"("transitions": [{"from": "A", "to": "B", "conditions": [{"param": "n", "equals": 1.5}]}])",
       "\"equals\" takes a whole number"},
      {R"("clips": [{"name": "c", "events": [{"time": 1, "call": "/Nowhere:AnimProbe.Ping"}]}])", "no object at"},
      {R"("clips": [{"name": "c", "events": [{"time": 1, "call": "/Box:AnimProbe.Jump"}]}])",
       "has no operation 'Jump'"},
      {R"("clips": [{"name": "c", "events": [{"at": 1, "call": "/Box:AnimProbe.Ping"}]}])", "an event is"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator);
    AnimWorld w;
    // The box carries an AnimProbe so that a call to /Box finds its component. The row with Jump
    // can then fail on the operation alone.
    std::string error = w.Load(std::string(R"({"objects": [{"name": "Box", "components": [{"type": "AnimProbe"}, {"type": "Animator", )") +
                               c.animator + "}]}]}");
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
    // The error must also lead back to the Animator's data, not just say what is wrong.
    EXPECT_NE(std::string::npos, error.find("Animator.")) << error;
  }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A bar filled by a clip tells its listeners, as when it is dragged: the percentage label of a
// loading screen follows the fill animation.
TEST(AnimatorPlayback, AnAnimatedSliderReportsEachNewValue) {
  AnimWorld w;
  // The listener is given no "arg", so the text that Say receives comes from the slider's new
  // value.
  ASSERT_EQ("", w.Load(R"({"objects": [
    {"name": "Probe", "components": [{"type": "AnimProbe"}]},
    {"name": "Bar", "components": [
      {"type": "Slider", "maxValue": 100, "onValueChanged": [{"call": "/Probe:AnimProbe.Say"}]},
      {"type": "Animator", "clips": [{"name": "fill", "tracks": [
        {"path": "", "property": "Slider.value", "keys": [[0, 0], [1, 100]]}]}]}]}]})"));
  w.Frames(4);  // 0.5 s: the values of 0.125, 0.25, 0.375 and 0.5 s
  auto* probe = GameObject::Find("/Probe")->GetComponent<AnimProbe>();
  // Guards the next check, since back() on an empty vector is undefined.
  ASSERT_FALSE(probe->words.empty());
  // Half way through the clip the value is 100 * 0.5, and it reaches the listener as text with one
  // decimal.
  EXPECT_EQ(probe->words.back(), "50.0");
  // Needs the gw:: prefix because the helper function Slider above hides the component's name
  // here.
  EXPECT_FLOAT_EQ(GameObject::Find("/Bar")->GetComponent<gw::Slider>()->value, 50);
}

}  // namespace
}  // namespace gw::test
