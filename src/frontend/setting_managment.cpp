/*
 * Stores the sound and music switches as preferences, applies them to the menu's live audio and
 * pays for the first visit to a social page. Both preferences are inverted: 1 means off and any
 * other value means on, and OnEnable reads them back to set the buttons. A switch handler clicks,
 * stores the value, then brings the audio and the button in line with it. The menu is reached
 * through null-checked helpers, so without a menu instance the preferences and buttons still
 * change.
 */
#include "frontend/setting_managment.h"

#include "frontend/main_menu_mangere.h"
#include "frontend/menu_progress.h"
#include "common/level_keys.h"
#include "common/set_shown.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services/url_opener.h"

namespace gw {

namespace {
// A social page: its button's name, the key of its one-time reward, its entry in links.json.
struct SocialPage {
  const char* button;
  const char* paidKey;
  const char* link;
};
// The three strings of a page are independent of each other. Changing the second one would forget
// who has been paid, and the reward would be given again.
constexpr SocialPage kYoutube{"youtube", "YouTube", "videoChannel"};
constexpr SocialPage kFb{"fb", "FB", "facebookPage"};
constexpr SocialPage kInsta{"insta", "Insta", "instagramPage"};

MainMenuMangere* Menu() { return MainMenuMangere::instance; }
void MenuClick() {
  if (Menu()) Menu()->Click();
}
void SetClickVolume(float v) {
  if (Menu() && Menu()->ClickSound) Menu()->ClickSound->volume = v;
}
void ShowMusic(bool on) {
  if (Menu() && Menu()->mmSound) Menu()->mmSound->gameObject()->SetActive(on);
}

// Pays once, then opens the page; an empty link pays and opens nothing.
void Visit(const SocialPage& page, const Ref<GameObject>& cashLabel) {
  // The stored 1 is what makes the reward one-time: the first visit pays and writes it, and later
  // visits skip straight to the link.
  if (Prefs::GetInt(page.paidKey) != 1) {
    keys::AddGameCash(menu::kRewardCash);
    SetShown(cashLabel, false, "reward label");
    Prefs::SetInt(page.paidKey, 1);
  }
  std::string url = menu::Link(page.link);
  if (url.empty()) {
    log::Info("no page set for {}", page.button);
    return;
  }
  UrlOpener::Open(url);
}
}  // namespace

void SettingManagment::Describe(Reflection<SettingManagment>& r) {
  r.field("soundOffBtn", &SettingManagment::soundOffBtn)
      .field("musicOffBtn", &SettingManagment::musicOffBtn)
      .field("cashTxtYoutube", &SettingManagment::cashTxtYoutube)
      .field("cashTxtFb", &SettingManagment::cashTxtFb)
      .field("cashTxtInsta", &SettingManagment::cashTxtInsta)
      .method("SoundOnBtn", &SettingManagment::SoundOnBtn)
      .method("SoundOffBtn", &SettingManagment::SoundOffBtn)
      .method("MusicOnBtn", &SettingManagment::MusicOnBtn)
      .method("MusicOffBtn", &SettingManagment::MusicOffBtn)
      .method("LinkButton", &SettingManagment::LinkButton);
}

void SettingManagment::OnEnable() {
  // A stored 0 shows the switch-off button, and a stored 1 hides it and uncovers the switch-on
  // button.
  SetShown(soundOffBtn, Prefs::GetInt(keys::kSoundOnOff) != 1, "sound switch");
  SetShown(musicOffBtn, Prefs::GetInt(keys::kMusicOnOff) != 1, "music switch");
}

void SettingManagment::SoundOnBtn() {
  MenuClick();
  Prefs::SetInt(keys::kSoundOnOff, 0);
  SetShown(soundOffBtn, true, "sound switch");
  SetClickVolume(1);
}

void SettingManagment::SoundOffBtn() {
  MenuClick();
  Prefs::SetInt(keys::kSoundOnOff, 1);
  SetClickVolume(0);
  SetShown(soundOffBtn, false, "sound switch");
}

void SettingManagment::MusicOnBtn() {
  MenuClick();
  Prefs::SetInt(keys::kMusicOnOff, 0);
  ShowMusic(true);
  SetShown(musicOffBtn, true, "music switch");
}

void SettingManagment::MusicOffBtn() {
  MenuClick();
  Prefs::SetInt(keys::kMusicOnOff, 1);
  // Music is switched through its whole object, unlike the click sound, which stays active and
  // only has its volume set.
  ShowMusic(false);
  SetShown(musicOffBtn, false, "music switch");
}

void SettingManagment::LinkButton(std::string btnName) {
  MenuClick();
  // The comparison is by text and case-sensitive, since one side is a std::string. A name that
  // matches no page just clicks.
  if (btnName == kYoutube.button) Visit(kYoutube, cashTxtYoutube);
  else if (btnName == kFb.button) Visit(kFb, cashTxtFb);
  else if (btnName == kInsta.button) Visit(kInsta, cashTxtInsta);
}

}  // namespace gw

using gw::SettingManagment;
GW_REGISTER_COMPONENT(SettingManagment)
