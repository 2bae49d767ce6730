/*
 * Checks the silent backend, which keeps a log of starts and ends and a list of what sounds now.
 * AudioWorld installs it in the engine, sources made there report to it, and the tests compare its
 * records. A record holds the source's path, the clip's name, the loop flag and the event.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/audio_world.h"

namespace gw::test {
namespace {

using Event = AudioSubsystem::Event;
using Record = AudioSubsystem::Record;

TEST(SilentAudio, LogsEveryStartAndStopWithSourceClipAndLoop) {
  AudioWorld w;
  GameObject* hud = w.Create("Hud");
  AudioSource* s = w.Source("Speaker", "click", false, hud);
  s->Play();
  w.Seconds(0.2);  // the click has run out
  s->clip = AudioClip::Load("typing");
  s->loop = true;
  s->Play();
  w.Frames(3);
  s->Stop();
  // A clip that runs out is logged as End, one that is cut off as Stop. The path includes the
  // parent, Hud.
  const std::vector<Record> expected = {{"/Hud/Speaker", "click", false, Event::Play},
                                        {"/Hud/Speaker", "click", false, Event::End},
                                        {"/Hud/Speaker", "typing", true, Event::Play},
                                        {"/Hud/Speaker", "typing", true, Event::Stop}};
  EXPECT_EQ(expected, std::vector<Record>(w.audio->log().begin(), w.audio->log().end()));
}

TEST(SilentAudio, ANewPlayReplacesWhatTheSourceWasPlaying) {
  AudioWorld w;
  AudioSource* s = w.Source("General", "counting", true);
  s->Play();
  w.Frames(2);
  // Changing the clip cuts off the running loop. Its Stop record still has to carry the old clip
  // and loop flag, "counting" and true, although both are replaced here.
  s->clip = AudioClip::Load("notification");
  s->loop = false;
  s->Play();
  auto now = w.audio->sounding();
  ASSERT_EQ(1u, now.size());
  EXPECT_EQ("notification", now[0].clipName);
  EXPECT_FALSE(now[0].loop);
  const std::vector<Record> expected = {{"/General", "counting", true, Event::Play},
                                        {"/General", "counting", true, Event::Stop},
                                        {"/General", "notification", false, Event::Play}};
  EXPECT_EQ(expected, std::vector<Record>(w.audio->log().begin(), w.audio->log().end()));
}

TEST(SilentAudio, SoundingListsEachPlayingSourceAtItsHeardVolume) {
  AudioWorld w;
  AudioSource* music = w.Source("Music", "music_play", true);
  AudioSource* click = w.Source("Click", "click", false);
  music->volume = 0.8f;
  music->Play();
  click->Play();
  // Set after both sources have started: the volume is worked out when the list is asked for, 0.8
  // * 0.5 = 0.4.
  AudioListener::volume = 0.5f;
  auto now = w.audio->sounding();
  ASSERT_EQ(2u, now.size());
  EXPECT_EQ("/Music", now[0].sourcePath);
  EXPECT_FLOAT_EQ(0.4f, now[0].volume);
  w.Seconds(0.2);
  // A muted source is still playing, so it stays in the list at volume 0.
  music->mute = true;
  now = w.audio->sounding();
  ASSERT_EQ(1u, now.size());  // the click is over
  EXPECT_EQ("music_play", now[0].clipName);
  EXPECT_EQ(0, now[0].volume);
}

TEST(SilentAudio, DestroyingASourceEndsItsSound) {
  AudioWorld w;
  AudioSource* s = w.Source("Truck", "engine", true);
  s->Play();
  Destroy(s->gameObject());
  // The destruction is given a frame to take effect before the backend is looked at.
  w.Frames(1);
  EXPECT_TRUE(w.audio->sounding().empty());
  ASSERT_FALSE(w.audio->log().empty());
  // The record still names the path of an object that is gone. The extra parentheses keep the
  // commas in the braces from splitting the macro's arguments.
  EXPECT_EQ((Record{"/Truck", "engine", true, Event::Stop}), w.audio->log().back());
}

TEST(SilentAudio, KeepsOnlyTheLatestRecords) {
  AudioWorld w;
  AudioSource* s = w.Source("Clicker", "click", false);
  // That makes 2 * kLogLimit - 1 records, nearly twice what is kept. The oldest are dropped, so
  // the last Play is still at the back.
  for (size_t i = 0; i < AudioSubsystem::kLogLimit; ++i) s->Play();  // each replaces the last: play + stop
  EXPECT_EQ(AudioSubsystem::kLogLimit, w.audio->log().size());
  EXPECT_EQ(Event::Play, w.audio->log().back().event);
}

TEST(SilentAudio, PlaysASoundThroughWithoutMakingIt) {
  AudioWorld w;
  AudioSource* s = w.Create("Speaker")->AddComponent<AudioSource>();
  s->clip = synth::Prepare("win");
  s->Play();
  w.Seconds(s->clip->length() + 0.1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Event::End, w.audio->log().back().event);
  // The clip ran to its End on its length alone; nothing on the way asked for its samples.
  EXPECT_FALSE(s->clip->ready());
}

}  // namespace
}  // namespace gw::test
