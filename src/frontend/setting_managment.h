#pragma once
// The settings panel: sound and music switches, stored for both scenes, and three social pages
// whose first visit each pays a one-time cash reward.
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class SettingManagment : public Behaviour {
 public:
  static void Describe(Reflection<SettingManagment>& r);

  Ref<GameObject> soundOffBtn;  // shown while the sound is on; the switch-on button lies under it
  Ref<GameObject> musicOffBtn;  // likewise for the music
  Ref<GameObject> cashTxtYoutube;
  Ref<GameObject> cashTxtFb;
  Ref<GameObject> cashTxtInsta;

  void OnEnable() override;

  void SoundOnBtn();
  void SoundOffBtn();
  void MusicOnBtn();
  void MusicOffBtn();
  void LinkButton(std::string btnName);
};

}  // namespace gw
