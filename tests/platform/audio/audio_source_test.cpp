/*
 * Drives AudioSource with no audio backend and checks the state it reports itself: isPlaying, time
 * and effectiveVolume. Tests start a source, let the world run for some seconds and read the state
 * again. Playback follows the real clock, so it goes on when the game's time scale is 0.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "test_world.h"

// Sources without any audio subsystem: the state a game reads must still be right.
namespace gw::test {
namespace {

AudioSource* MakeSource(TestWorld& w, const std::string& clip, bool loop) {
  auto* s = w.Create("Speaker")->AddComponent<AudioSource>();
  s->clip = AudioClip::Load(clip);
  s->loop = loop;
  return s;
}

TEST(AudioSource, OneShotPlaysForItsLengthOnTheRealClock) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    TestWorld w;
    Time::timeScale = scale;
    AudioSource* s = MakeSource(w, "checkpoint", false);
    s->Play();
    w.Seconds(s->clip->length() - 0.1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->clip->length() - 0.1, s->time(), 0.02);
    // Carries the clock 0.05 s past the clip's end. A finished source reports time 0, not its
    // length.
    w.Seconds(0.15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(0, s->time());
  }
}

TEST(AudioSource, LoopingClipPlaysUntilStopped) {
  TestWorld w;
  AudioSource* s = MakeSource(w, "engine", true);
  s->Play();
  w.Seconds(5.5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), s->clip->length());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PlayRestartsFromTheStart) {
  TestWorld w;
  AudioSource* s = MakeSource(w, "win", false);
  s->Play();
  w.Seconds(0.5);
  s->Play();
  EXPECT_NEAR(0, s->time(), 1e-6);
  // Counted from the second Play. Had that call not restarted the clip, 0.5 + length - 0.1 would
  // lie beyond its end and the source would be silent.
  w.Seconds(s->clip->length() - 0.1);
  EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, DisabledSourceNeitherPlaysNorKeepsPlaying) {
  TestWorld w;
  AudioSource* s = MakeSource(w, "typing", true);
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  // Turned off before enabling, so that the source is started by the explicit Play below and not
  // by being switched on.
  s->playOnAwake = false;
  s->SetEnabled(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PlayOnAwakePlaysEachTimeTheSourceIsSwitchedOn) {
  TestWorld w;
  GameObject* go = w.Create("Worker");
  // Inactive while the component is set up, so the clip and loop are in place when activation
  // starts playback.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = AudioClip::Load("footsteps");
  s->loop = true;
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  w.Seconds(0.4);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(0, s->time(), 1e-6);
}

TEST(AudioSource, AssigningAnotherClipStopsPlayback) {
  TestWorld w;
  AudioSource* s = MakeSource(w, "counting", true);
  s->Play();
  // Assigning the clip takes effect at once, with no frame or Stop needed.
  s->clip = AudioClip::Load("click");
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, EffectiveVolumeIsSourceTimesMasterUnlessMuted) {
  struct Case {
    float volume, master;
    bool mute;
    float expected;
  };
  // Source and master volume multiply, as in 0.8 * 0.5 = 0.4. A source volume of 1.5 counts as 1,
  // and mute gives 0 whatever the volumes are.
  const Case cases[] = {{1, 1, false, 1}, {0.5f, 1, false, 0.5f}, {0.8f, 0.5f, false, 0.4f},
                        {1, 0, false, 0},  {1, 1, true, 0},         {1.5f, 1, false, 1}};
  TestWorld w;
  AudioSource* s = MakeSource(w, "click", false);
  for (const Case& c : cases) {
    s->volume = c.volume;
    s->mute = c.mute;
    AudioListener::volume = c.master;
    EXPECT_FLOAT_EQ(c.expected, s->effectiveVolume()) << c.volume << " " << c.master << " " << c.mute;
  }
  // The master volume is static and outlives this world, so it is put back for the tests that
  // follow.
  AudioListener::volume = 1;
}

}  // namespace
}  // namespace gw::test
