/*
 * Decides which mode the level grid shows and handles the lock on the second one. ModeSelected
 * stores the mode and has the menu controller redraw its grid, while the lock button leads through
 * an alert to a rewarded video. CompleteReward stores the result, and Update reads it back through
 * SnowModeOpen. The alert and level panels belong to MainMenuMangere, so these handlers reach them
 * through its instance.
 */
#include "frontend/mode_selection.h"

#include "ads/ad_show_interstitial.h"
#include "ads/side_banner_ads.h"
#include "frontend/main_menu_mangere.h"
#include "frontend/menu_progress.h"
#include "common/level_keys.h"
#include "common/set_shown.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services/ad_service.h"
#include "platform/ui/toast.h"

namespace gw {

namespace {
// Borrows the menu's click sound, and stays silent when no menu is alive.
void MenuClick() {
  if (MainMenuMangere::instance) MainMenuMangere::instance->Click();
}
}  // namespace

void ModeSelection::Describe(Reflection<ModeSelection>& r) {
  r.field("lockedBtn", &ModeSelection::lockedBtn)
      .method("ModeSelected", &ModeSelection::ModeSelected)
      .method("LockBtnClick", &ModeSelection::LockBtnClick)
      .method("NoAlertBtnClick", &ModeSelection::NoAlertBtnClick)
      .method("WatchVideoToUnlockMode", &ModeSelection::WatchVideoToUnlockMode);
}

void ModeSelection::Update() {
  if (lockedBtn) lockedBtn->SetActive(!menu::SnowModeOpen());
}

void ModeSelection::ModeSelected(int modeNo) {
  MenuClick();
  // Only the two modes exist, and a key or a script can reach the snow button under its lock.
  if (modeNo != 0 && modeNo != 1) {
    log::Error("no mode {}", modeNo);
    return;
  }
  if (modeNo == 1 && !menu::SnowModeOpen()) {
    log::Info("the snow mode is locked");
    return;
  }
  // Must come before the redraw below, because PlayAndCompletedOnOffObject reads the mode from the
  // store, not from an argument.
  Prefs::SetInt(keys::kModeNo, modeNo);
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->LoadingPanelWithSideBanner();
  MainMenuMangere* menu = MainMenuMangere::instance;
  // Without a menu the choice is still stored, and just the panel work is left out.
  if (!menu) return;
  SetShown(menu->Level_Menu, true, "level panel");
  menu->LevelResetFunc();
  menu->PlayAndCompletedOnOffObject();
}

void ModeSelection::LockBtnClick() {
  MenuClick();
  // With the mode already open there is nothing to offer, so a late press shows no alert and no
  // banner.
  if (menu::SnowModeOpen() || !MainMenuMangere::instance) return;
  SetShown(MainMenuMangere::instance->alert_Panel, true, "snow alert");
  if (SideBannerAds::Instance) SideBannerAds::Instance->ShowBannerMRECT();
}

void ModeSelection::NoAlertBtnClick() {
  MenuClick();
  if (MainMenuMangere::instance) SetShown(MainMenuMangere::instance->alert_Panel, false, "snow alert");
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
}

void ModeSelection::WatchVideoToUnlockMode() {
  MenuClick();
  if (!AdService::IsRewardedVideoAvailable()) {
    Toast::Show(" Connection Error ", MainMenuMangere::kToastSeconds);
    return;
  }
  Ref<ModeSelection> self(this);
  AdService::ShowRewardedVideo([self](bool completed, const std::string& advertiser) {
    if (self) self->CompleteReward(completed, advertiser);  // the menu may be gone when it closes
  });
}

void ModeSelection::CompleteReward(bool completed, std::string) {
  if (!completed) return;
  // The stored flag is what keeps the lock away. Hiding lockedBtn alone would last until the next
  // Update, which shows it again while SnowModeOpen is false.
  Prefs::SetInt(keys::kModeUnlockVideo, 1);
  SetShown(lockedBtn, false, "snow lock");
  if (MainMenuMangere::instance) SetShown(MainMenuMangere::instance->alert_Panel, false, "snow alert");
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
}

}  // namespace gw

using gw::ModeSelection;
GW_REGISTER_COMPONENT(ModeSelection)
