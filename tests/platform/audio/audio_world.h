#pragma once
// A test world with the silent audio backend, which records what plays.
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_subsystem.h"
#include "test_world.h"

namespace gw::test {

struct AudioWorld : TestWorld {
  AudioSubsystem* audio = nullptr;

  AudioWorld() {
    AudioListener::volume = 1;
    audio = engine.AddSubsystem(AudioSubsystem::Silent());
  }
  ~AudioWorld() { AudioListener::volume = 1; }

  AudioSource* Source(const std::string& name, const std::string& clip, bool loop, GameObject* parent = nullptr) {
    auto* s = Create(name, parent)->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(clip);
    s->loop = loop;
    return s;
  }
};

}  // namespace gw::test
