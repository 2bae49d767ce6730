/*
 * Checks the shared sound player of a level: who owns the static instance, and what a call to
 * PlayShortClipsFunc does to the one general source. SoundsWorld loads a scene with every clip set
 * and keeps the registered instance. Tests start clips on it, then compare what is sounding now or
 * the ordered log of plays and stops. Since there is a single source, a new clip always replaces
 * the one before it.
 */
#include <gtest/gtest.h>

#include "level/gp_sounds_managing.h"
#include "platform/audio/audio_world.h"
#include "platform/log_capture.h"

namespace gw::test {
namespace {

using Event = AudioSubsystem::Event;
using Record = AudioSubsystem::Record;

const char* kScene = R"({"objects": [{"name": "GameSounds", "components": [
  {"type": "AudioSource", "playOnAwake": false},
  {"type": "GPSoundsManaging", "generalSource": "/GameSounds", "clickClip": "click",
   "checkPointClip": "checkpoint", "countingClip": "counting", "notificationClip": "notification",
   "typingClip": "typing", "winClip": "win", "failClip": "fail", "tireChangeClip": "tirechange"}]}]})";

// The constructor uses EXPECT because gtest's ASSERT macros return from the function, which a
// constructor does not allow. After a failed load the instance may be null, so the first test
// asserts it.
struct SoundsWorld : AudioWorld {
  GPSoundsManaging* sounds = nullptr;
  SoundsWorld() {
    EXPECT_EQ("", Load(kScene));
    sounds = GPSoundsManaging::instance;
  }
  // Copies the log into a vector, so it can be compared with an expected list in one step.
  std::vector<Record> Log() const { return {audio->log().begin(), audio->log().end()}; }
};

TEST(GPSoundsManaging, RegistersWhenCreatedAndLetsGoWhenDestroyed) {
  SoundsWorld w;
  ASSERT_NE(nullptr, w.sounds);
  EXPECT_EQ(GameObject::Find("/GameSounds")->GetComponent<GPSoundsManaging>(), w.sounds);
  // A second player (the next scene's) takes over; destroying the first leaves it in place.
  GPSoundsManaging* next = w.Create("NextSounds")->AddComponent<GPSoundsManaging>();
  // The newest component takes the instance over, so a component being destroyed may clear it only
  // while it is still the registered one; otherwise the old scene would silence the new one.
  EXPECT_EQ(next, GPSoundsManaging::instance);
  Destroy(w.sounds->gameObject());
  w.Frames(1);
  EXPECT_EQ(next, GPSoundsManaging::instance);
  Destroy(next->gameObject());
  w.Frames(1);
  EXPECT_EQ(nullptr, GPSoundsManaging::instance);
}

TEST(GPSoundsManaging, EachCallPutsItsClipOnTheGeneralSourceWithItsLooping) {
  struct Use {
    // A pointer to member lets the table be written before the world exists; the clip is read from
    // the loaded component inside the loop.
    std::shared_ptr<AudioClip> GPSoundsManaging::*clip;
    bool loop;
    const char* name;
  };
  const Use uses[] = {{&GPSoundsManaging::clickClip, false, "click"},
                      {&GPSoundsManaging::checkPointClip, false, "checkpoint"},
                      {&GPSoundsManaging::countingClip, true, "counting"},
                      {&GPSoundsManaging::notificationClip, false, "notification"},
                      {&GPSoundsManaging::typingClip, true, "typing"},
                      {&GPSoundsManaging::winClip, false, "win"},
                      {&GPSoundsManaging::failClip, false, "fail"},
                      {&GPSoundsManaging::tireChangeClip, true, "tirechange"}};
  // One world serves all the cases, so each call also has to push out the previous clip. When
  // notification follows the looping counting, exactly one clip may sound.
  SoundsWorld w;
  for (const Use& u : uses) {
    SCOPED_TRACE(u.name);
    w.sounds->PlayShortClipsFunc(u.loop, w.sounds->*u.clip);
    // Compares the shared pointers, so the source must hold the very same clip object and not just
    // one of the same name.
    EXPECT_EQ(w.sounds->*u.clip, w.sounds->generalSource->clip);
    auto now = w.audio->sounding();
    ASSERT_EQ(1u, now.size());
    EXPECT_EQ("/GameSounds", now[0].sourcePath);
    EXPECT_EQ(u.name, now[0].clipName);
    EXPECT_EQ(u.loop, now[0].loop);
  }
}

TEST(GPSoundsManaging, ANotificationReplacesTheLoopingCounting) {
  SoundsWorld w;
  w.sounds->PlayShortClipsFunc(true, w.sounds->countingClip);
  w.Seconds(1);
  w.sounds->PlayShortClipsFunc(false, w.sounds->notificationClip);
  auto now = w.audio->sounding();
  ASSERT_EQ(1u, now.size());
  EXPECT_EQ("notification", now[0].clipName);
  // The order matters: the old loop is stopped before the new clip starts, and the stop record
  // still carries the old clip's loop flag.
  const std::vector<Record> expected = {{"/GameSounds", "counting", true, Event::Play},
                                        {"/GameSounds", "counting", true, Event::Stop},
                                        {"/GameSounds", "notification", false, Event::Play}};
  EXPECT_EQ(expected, w.Log());
  w.Seconds(1);  // the notification is a one-shot: nothing loops on afterwards
  EXPECT_TRUE(w.audio->sounding().empty());
}

TEST(GPSoundsManaging, ALoopingClipPlaysOnUntilTheSourceIsStopped) {
  SoundsWorld w;
  w.sounds->PlayShortClipsFunc(true, w.sounds->typingClip);
  w.Seconds(10);
  auto now = w.audio->sounding();
  ASSERT_EQ(1u, now.size());
  EXPECT_EQ("typing", now[0].clipName);
  EXPECT_TRUE(now[0].loop);
  // Silence is expected at once, with no frame in between.
  w.sounds->generalSource->Stop();
  EXPECT_TRUE(w.audio->sounding().empty());
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Record{"/GameSounds", "typing", true, Event::Stop}), w.Log().back());
}

TEST(GPSoundsManaging, WithoutAGeneralSourceItOnlyWarns) {
  AudioWorld w;
  // Has to exist before the call, or the warning would be missed.
  LogCapture capture;
  auto* sounds = w.Create("Lonely")->AddComponent<GPSoundsManaging>();
  sounds->PlayShortClipsFunc(false, AudioClip::Load("click"));
  EXPECT_TRUE(w.audio->log().empty());
  ASSERT_FALSE(capture.Lines().empty());
  EXPECT_NE(std::string::npos, capture.Lines().back().find("no general audio source for click"));
}

}  // namespace
}  // namespace gw::test
