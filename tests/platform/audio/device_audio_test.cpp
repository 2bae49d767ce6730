/*
 * Plays sources through the SDL_mixer backend and compares its bookkeeping with the mixer's own
 * state. ChannelOf tells which mixer channel a source holds, or -1 for none, and Mix_Playing and
 * Mix_Volume show what that channel does. Tests skip themselves when the dummy driver cannot be
 * opened. Sounds may also be started before the device is open or before their samples are made,
 * and they begin once both are there.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/device_audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "test_world.h"

// The SDL_mixer backend on SDL's dummy output driver: real mixer channels, no sound card.
namespace gw::test {
namespace {

struct DeviceWorld : TestWorld {
  DeviceAudio* device = nullptr;
  // Opened at once, as Device() does, or left for the test to open.
  explicit DeviceWorld(bool openNow = true) {
    // Has to come before the device is opened, since SDL picks its output driver at that moment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The cast gives null when the subsystem is not a DeviceAudio, and the tests take a null
    // device as their sign to skip.
    if (openNow) device = dynamic_cast<DeviceAudio*>(engine.AddSubsystem(AudioSubsystem::Device()));
    else {
      auto unopened = std::make_unique<DeviceAudio>();
      // Taken before the move, after which the engine owns the object and this pointer merely
      // refers to it.
      device = unopened.get();
      engine.AddSubsystem(std::unique_ptr<AudioSubsystem>(std::move(unopened)));
    }
  }
  ~DeviceWorld() { unsetenv("SDL_AUDIODRIVER"); }
  AudioSource* Source(const std::string& name, const std::string& clip, bool loop) {
    auto* s = Create(name)->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(clip);
    s->clip->samples();  // made ahead, as a warm start finds it
    s->loop = loop;
    return s;
  }
};

TEST(DeviceAudio, EachSourcePlaysOnItsOwnChannelAtItsHeardVolume) {
  DeviceWorld w;
  if (!w.device) GTEST_SKIP() << "no SDL dummy audio driver";
  AudioSource* engineHum = w.Source("Truck", "engine", true);
  AudioSource* music = w.Source("Music", "music_menu", true);
  engineHum->volume = 0.5f;
  engineHum->Play();
  music->Play();
  int a = w.device->ChannelOf(engineHum), b = w.device->ChannelOf(music);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(1, Mix_Playing(a));
  // SDL_mixer's full volume is 128, so 0.5 becomes 64. A volume of -1 asks for the present value
  // without changing it.
  EXPECT_EQ(64, Mix_Volume(a, -1));
  music->mute = true;
  // The change of mute reaches the channel with the next frame, and it silences the channel
  // without stopping it.
  w.Frames(1);
  EXPECT_EQ(0, Mix_Volume(b, -1));
  EXPECT_EQ(1, Mix_Playing(b));
  engineHum->Stop();
  // Stop, unlike mute, acts on the channel at once, with no frame in between.
  EXPECT_EQ(0, Mix_Playing(a));
}

TEST(DeviceAudio, ADestroyedSourceGivesBackItsChannel) {
  DeviceWorld w;
  if (!w.device) GTEST_SKIP() << "no SDL dummy audio driver";
  AudioSource* first = w.Source("First", "typing", true);
  first->Play();
  // Remembered now, because the source cannot be asked once it is destroyed.
  int channel = w.device->ChannelOf(first);
  Destroy(first->gameObject());
  w.Frames(1);
  EXPECT_EQ(0, Mix_Playing(channel));
  AudioSource* second = w.Source("Second", "click", false);
  second->Play();
  // The new source gets the same channel, which shows that the old one was freed and not left
  // reserved.
  EXPECT_EQ(channel, w.device->ChannelOf(second));
  EXPECT_EQ(1, Mix_Playing(channel));
}

TEST(DeviceAudio, ASoundPlayedWhileItIsStillBeingMadeStartsWhenReady) {
  DeviceWorld w;
  if (!w.device) GTEST_SKIP() << "no SDL dummy audio driver";
  AudioSource* music = w.Create("Music")->AddComponent<AudioSource>();
  music->clip = synth::Prepare("music_play");
  music->loop = true;
  music->Play();
  // The source holds its channel from Play on, even if there are no samples to play yet.
  int channel = w.device->ChannelOf(music);
  ASSERT_GE(channel, 0);
  music->clip->samples();  // wait for the worker
  // The frame finds the samples finished and starts the waiting sound on the channel it already
  // holds.
  w.Frames(1);
  EXPECT_EQ(1, Mix_Playing(channel));
  music->Stop();
  EXPECT_EQ(0, Mix_Playing(channel));
}

TEST(DeviceAudio, WhatSoundsBeforeTheDeviceOpensIsHeardOnceItOpens) {
  DeviceWorld w(false);
  AudioSource* music = w.Source("Music", "music_menu", true);
  AudioSource* click = w.Source("Click", "click", false);
  music->Play();
  click->Play();
  // Played and stopped while the device is closed, so it must be forgotten and not started later
  // by Open.
  click->Stop();
  w.Frames(1);
  EXPECT_EQ(-1, w.device->ChannelOf(music)) << "no channel before the device opens";
  EXPECT_EQ(1u, w.device->sounding().size());
  // Opening starts the sounds that are still active by itself; no frame runs before the channel is
  // checked.
  if (!w.device->Open()) GTEST_SKIP() << "no SDL dummy audio driver";
  const int channel = w.device->ChannelOf(music);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(1, Mix_Playing(channel));
  EXPECT_EQ(-1, w.device->ChannelOf(click)) << "a stopped sound is not started";
}

}  // namespace
}  // namespace gw::test
