/*
 * Runs the menu as a set of small handlers that share the progress store and a few fields. A level
 * press goes from LevelNumber_Function, which applies the lock rule and sets saveLevelNumber, to
 * LoadingNextBtn, which stores the number and opens the objective panel or, without one, the
 * loading panel. A finished unlock video comes back through CompleteMethod, which leaves a flag
 * and a pending pass in the store for a later level press. The grid is drawn in two steps,
 * LevelResetFunc and then PlayAndCompletedOnOffObject. The stored pass is 0 while pending and 2
 * once cancelled.
 */
#include "frontend/main_menu_mangere.h"

#include "ads/ad_show_interstitial.h"
#include "ads/app_open_ads.h"
#include "ads/side_banner_ads.h"
#include "frontend/menu_progress.h"
#include "common/level_keys.h"
#include "common/set_shown.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services/ad_service.h"
#include "platform/services/url_opener.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/toast.h"

namespace gw {

// Set in Start and cleared in OnDestroy, so it is null outside that span and users must test it
// first.
MainMenuMangere* MainMenuMangere::instance = nullptr;

namespace {
constexpr const char* kConnectionError = " Connection Error ";
// The menu's own rewarded videos come from this network; the mode unlock lets the service choose.
constexpr const char* kRewardedNetwork = "Admob";

// Takes a 0-based slot index, the form the four slot arrays use; button numbers run from 1 and
// need 1 taken off first.
bool ValidIndex(int i) { return i >= 0 && i < MainMenuMangere::kSlots; }
}  // namespace

void MainMenuMangere::Describe(Reflection<MainMenuMangere>& r) {
  // The strings are the names the members are looked up by from outside the code, so renaming a
  // C++ member must leave its string alone.
  r.field("Main_Menu", &MainMenuMangere::Main_Menu)
      .field("Exit_Menu", &MainMenuMangere::Exit_Menu)
      .field("Level_Menu", &MainMenuMangere::Level_Menu)
      .field("Objective_Menu", &MainMenuMangere::Objective_Menu)
      .field("Loading_Menu", &MainMenuMangere::Loading_Menu)
      .field("setting_Menu", &MainMenuMangere::setting_Menu)
      .field("shop_Menu", &MainMenuMangere::shop_Menu)
      .field("alert_Panel", &MainMenuMangere::alert_Panel)
      .field("NextButton", &MainMenuMangere::NextButton)
      .field("PreviButton", &MainMenuMangere::PreviButton)
      .field("Splsh", &MainMenuMangere::Splsh)
      .field("nextBtnls", &MainMenuMangere::nextBtnls)
      .field("levelsGP", &MainMenuMangere::levelsGP)
      .field("totalLevelsArray", &MainMenuMangere::totalLevelsArray)
      .field("totalLocksBtns", &MainMenuMangere::totalLocksBtns)
      .field("totalLevelsAnim", &MainMenuMangere::totalLevelsAnim)
      .field("completedLevelImg", &MainMenuMangere::completedLevelImg)
      .field("levelGpNo", &MainMenuMangere::levelGpNo)
      .field("saveWatchVideoLevelNo", &MainMenuMangere::saveWatchVideoLevelNo)
      .field("saveLevelNumber", &MainMenuMangere::saveLevelNumber)
      .field("mmSound", &MainMenuMangere::mmSound)
      .field("ClickSound", &MainMenuMangere::ClickSound)
      .field("objectiveTitle", &MainMenuMangere::objectiveTitle)
      .field("objectiveTxt", &MainMenuMangere::objectiveTxt)
      .method("MainMenu_Function", &MainMenuMangere::MainMenu_Function)
      .method("ExitButton_Function", &MainMenuMangere::ExitButton_Function)
      .method("ExitMenu_Function", &MainMenuMangere::ExitMenu_Function)
      .method("MoreRate_Function", &MainMenuMangere::MoreRate_Function)
      .method("Privacy", &MainMenuMangere::Privacy)
      .method("CrossPromoCardBtnClick", &MainMenuMangere::CrossPromoCardBtnClick)
      .method("LevelNumber_Function", &MainMenuMangere::LevelNumber_Function)
      .method("LoadingNextBtn", &MainMenuMangere::LoadingNextBtn)
      .method("LevelBack_Function", &MainMenuMangere::LevelBack_Function)
      .method("LevelPlay_Function", &MainMenuMangere::LevelPlay_Function)
      .method("Next", &MainMenuMangere::Next)
      .method("Previous", &MainMenuMangere::Previous)
      .method("ObjectiveMenu_Function", &MainMenuMangere::ObjectiveMenu_Function)
      .method("SettingBtnClick", &MainMenuMangere::SettingBtnClick)
      .method("SettingOKBtnClick", &MainMenuMangere::SettingOKBtnClick)
      .method("ShopBtnClick", &MainMenuMangere::ShopBtnClick)
      .method("ShopOKBtnClick", &MainMenuMangere::ShopOKBtnClick)
      .method("WatchVideoShopBtn", &MainMenuMangere::WatchVideoShopBtn)
      .method("CompleteReward", &MainMenuMangere::CompleteReward)
      .method("WatchVideoToUnlockLevel", &MainMenuMangere::WatchVideoToUnlockLevel)
      .method("CompleteMethod", &MainMenuMangere::CompleteMethod)
      .method("ShowAppOpeneAds", &MainMenuMangere::ShowAppOpeneAds)
      .method("FunctionForClickSound", &MainMenuMangere::FunctionForClickSound)
      .method("BackBtnADFunc", &MainMenuMangere::BackBtnADFunc)
      .method("MrecWithLoading", &MainMenuMangere::MrecWithLoading)
      .method("LevelResetFunc", &MainMenuMangere::LevelResetFunc)
      .method("PlayAndCompletedOnOffObject", &MainMenuMangere::PlayAndCompletedOnOffObject)
      .method("SplshOff", &MainMenuMangere::SplshOff)
      .method("LinkFuncForClickSound", &MainMenuMangere::LinkFuncForClickSound);
}

// ---- life

void MainMenuMangere::Start() {
  Time::timeScale = 1;
  instance = this;
  // The order matters: this locks all 20 slots and the next call opens the reached ones. Swapped,
  // the grid would end up fully locked.
  LevelResetFunc();
  PlayAndCompletedOnOffObject();
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  Prefs::SetInt(keys::kOneTimeVideo, 2);  // entering the menu cancels a pending one-time pass
  // A stored 1 means off for both sound settings. The click is silenced by volume, so Click can
  // still call Play; the music is silenced by switching its object off.
  if (ClickSound) ClickSound->volume = Prefs::GetInt(keys::kSoundOnOff) == 1 ? 0.0f : 1.0f;
  if (mmSound) mmSound->gameObject()->SetActive(Prefs::GetInt(keys::kMusicOnOff) != 1);
  AudioListener::volume = 1;
  AdShowInterstitial::splashIntersWork = false;
  AdService::ShowBanner(BannerPosition::TopRight, BannerType::Standard);
}

void MainMenuMangere::Update() {
  // The signed cast keeps pages - 1 at -1 for an empty list, where size_t would wrap to a huge
  // number.
  int pages = static_cast<int>(levelsGP.size());
  // Both arrows follow levelGpNo from frame to frame, so Next and Previous don't have to touch
  // them. With 3 pages, page 0 shows just the next arrow and page 2 just the previous one.
  if (NextButton) NextButton->SetActive(levelGpNo != pages - 1);
  if (PreviButton) PreviButton->SetActive(levelGpNo > 0);
}

void MainMenuMangere::OnDestroy() {
  // The test keeps a menu that is going away from clearing the pointer when another menu's Start
  // has already taken it.
  if (instance == this) instance = nullptr;
}

void MainMenuMangere::OnApplicationPause(bool paused) {
  // Goes on just for a return to the app, and not while adClicked is set, so coming back from a
  // clicked ad doesn't bring up another one.
  if (paused || AdShowInterstitial::adClicked) return;
  if (AppOpenAds::instance) AppOpenAds::instance->ShowAdIfAvailable();
}

void MainMenuMangere::Click() {
  if (ClickSound) ClickSound->Play();
}

void MainMenuMangere::FunctionForClickSound() { Click(); }

// ---- panels

void MainMenuMangere::MainMenu_Function(GameObject* panel) {
  Click();
  if (panel) panel->SetActive(true);
  SetShown(Main_Menu, false, "main menu");
}

void MainMenuMangere::ExitButton_Function(GameObject* panel) {
  Click();
  if (panel) panel->SetActive(true);
  SetShown(Main_Menu, false, "main menu");
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
}

// Any name other than "yes" or "no" changes no panel and just plays the click.
void MainMenuMangere::ExitMenu_Function(std::string Name) {
  if (Name == "yes") {
    Engine::Get().RequestQuit();
  } else if (Name == "no") {
    SetShown(Main_Menu, true, "main menu");
    if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
    SetShown(Exit_Menu, false, "exit panel");
  }
  Click();
}

void MainMenuMangere::LevelBack_Function(GameObject* panel) {
  if (panel) panel->SetActive(true);
  SetShown(Level_Menu, false, "level panel");
  Click();
}

// Same steps under a second bound name; where the player ends up depends on the panel the button
// passes.
void MainMenuMangere::LevelPlay_Function(GameObject* panel) { LevelBack_Function(panel); }

void MainMenuMangere::SettingBtnClick() {
  Click();
  SetShown(setting_Menu, true, "settings panel");
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
}

void MainMenuMangere::SettingOKBtnClick() {
  Click();
  if (SideBannerAds::Instance) SideBannerAds::Instance->HideBannerMRECT();
  SetShown(setting_Menu, false, "settings panel");
}

void MainMenuMangere::ShopBtnClick() {
  Click();
  SetShown(shop_Menu, true, "shop panel");
}

void MainMenuMangere::ShopOKBtnClick() {
  Click();
  SetShown(shop_Menu, false, "shop panel");
}

void MainMenuMangere::SplshOff() {
  SetShown(Splsh, false, "splash overlay");
  SetShown(Main_Menu, true, "main menu");
}

void MainMenuMangere::Next() {
  Click();
  int pages = static_cast<int>(levelsGP.size());
  // With 3 pages the last index is 2, and 2 + 1 >= 3 stops here. An empty list stops here too,
  // before levelsGP is indexed.
  if (levelGpNo + 1 >= pages) return;
  SetShown(levelsGP[levelGpNo], false, "level page");
  ++levelGpNo;
  SetShown(levelsGP[levelGpNo], true, "level page");
}

void MainMenuMangere::Previous() {
  Click();
  // The upper bound matters because levelGpNo is also a scene field and may hold a page the list
  // doesn't have.
  if (levelGpNo <= 0 || levelGpNo >= static_cast<int>(levelsGP.size())) return;
  SetShown(levelsGP[levelGpNo], false, "level page");
  --levelGpNo;
  SetShown(levelsGP[levelGpNo], true, "level page");
}

// ---- the level grid

void MainMenuMangere::SetShine(int i, bool on) {
  GameObject* button = totalLevelsArray[i].get();
  if (!button) return;
  if (auto* shine = button->GetComponentInChildren<ShineEffect>(true)) shine->SetEnabled(on);
}

// A slot has three overlays, and the slot methods keep one of them on: the lock when closed, the
// unlocked image when open, the highlight when chosen. Change them together, or two looks overlap.
void MainMenuMangere::ShowSlotUnlocked(int i) {
  SetShown(totalLocksBtns[i], false, "level lock");
  SetShown(completedLevelImg[i], true, "unlocked image");
  SetShown(totalLevelsAnim[i], false, "level highlight");
}

void MainMenuMangere::ShowSlotSelected(int i) {
  SetShown(totalLocksBtns[i], false, "level lock");
  SetShown(completedLevelImg[i], false, "unlocked image");
  SetShown(totalLevelsAnim[i], true, "level highlight");
}

// Needed before each redraw, since PlayAndCompletedOnOffObject opens slots but closes none.
// Without it, a mode change would leave the other mode's open slots on the grid.
void MainMenuMangere::LevelResetFunc() {
  for (int i = 0; i < kSlots; ++i) {
    SetShown(totalLocksBtns[i], true, "level lock");
    SetShown(completedLevelImg[i], false, "unlocked image");
    SetShown(totalLevelsAnim[i], false, "level highlight");
    SetShine(i, false);
  }
}

void MainMenuMangere::PlayAndCompletedOnOffObject() {
  int mode = menu::Mode();
  // The clamp to 0..19 keeps the loop and the shine inside the arrays. A counter of 3 opens
  // indexes 0 to 3, levels 1 to 4, and the shine goes to level 4.
  int unlocked = menu::UnlockedIndex(mode);
  for (int i = 0; i <= unlocked; ++i) ShowSlotUnlocked(i);
  // Video unlocks may lie beyond the counter, such as index 9 with a counter of 3, so all slots
  // are checked. They don't move the shine.
  for (int i = 0; i < kSlots; ++i)
    if (menu::VideoUnlocked(i, mode)) ShowSlotUnlocked(i);
  SetShine(unlocked, true);
}

void MainMenuMangere::LevelNumber_Function(int Number) {
  Click();
  int index = Number - 1;
  int mode = menu::Mode();
  // Keys, pads and scripts reach a button even where a lock covers it: the rule decides, not the cover.
  if (!ValidIndex(index)) {
    log::Error("no level {} to start", Number);
    return;
  }
  if (!menu::LevelOpen(index, mode)) {
    log::Info("level {} of mode {} is locked", Number, mode);
    return;
  }
  // Read once, before the branches below write the same key.
  int pass = Prefs::GetInt(keys::kOneTimeVideo);
  // kFromWatchVideo holds a 0-based index and Number counts from 1, hence the + 1: a video for
  // index 6 matches button 7.
  if (pass == 0 && Number == Prefs::GetInt(keys::kFromWatchVideo) + 1) {
    saveLevelNumber = Number;
    for (int i = 0; i < kSlots; ++i)
      if (menu::VideoUnlocked(i, mode)) SetShown(completedLevelImg[i], true, "unlocked image");
    // Comes after the loop, which turns the unlocked image on for the chosen slot as well; this
    // turns it off again and leaves the highlight.
    ShowSlotSelected(index);
    SetShown(nextBtnls, true, "pass level mark");
    // The pass stays pending on this path, in contrast to the path below, which sets it to 2.
    Prefs::SetInt(keys::kOneTimeVideo, 0);
    LoadingNextBtn();
    return;
  }
  if (pass == 2 || pass == 0) Prefs::SetInt(keys::kOneTimeVideo, 2);  // any other level drops the pass
  saveLevelNumber = Number;
  // Clears the highlight of an earlier choice, so one slot at most is marked once ShowSlotSelected
  // has run.
  for (int i = 0; i < kSlots; ++i) SetShown(totalLevelsAnim[i], false, "level highlight");
  int unlocked = menu::UnlockedIndex(mode);
  // Gives the unlocked image back to a slot chosen earlier, because ShowSlotSelected had hidden it
  // there.
  for (int i = 0; i < kSlots; ++i)
    if (i <= unlocked || menu::VideoUnlocked(i, mode)) SetShown(completedLevelImg[i], true, "unlocked image");
  ShowSlotSelected(index);
  LoadingNextBtn();
}

// Expects saveLevelNumber to be set already, as both paths of LevelNumber_Function do. The number
// is stored counting from 1, before either panel opens, so whatever the panel starts finds the new
// level.
void MainMenuMangere::LoadingNextBtn() {
  Prefs::SetInt(keys::kPlayLevelNumber, saveLevelNumber);
  // The objective comes first when the scene has one; its Play button opens the loading panel.
  if (Objective_Menu) {
    FillObjective(saveLevelNumber);
    Objective_Menu->SetActive(true);
  } else {
    SetShown(Loading_Menu, true, "loading panel");
  }
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
  SetShown(Level_Menu, false, "level panel");
}

void MainMenuMangere::FillObjective(int level) {
  if (objectiveTitle) objectiveTitle->text = "Level " + std::to_string(level);
  // Level 7 reads the entry "level7" of the "objectives" settings, so a new level needs an entry
  // of that form.
  if (objectiveTxt) objectiveTxt->text = Settings::Get("objectives", "level" + std::to_string(level));
}

void MainMenuMangere::ObjectiveMenu_Function() {
  Click();
  AdService::HideBanner();
  SetShown(Objective_Menu, false, "objective panel");
  // The loading panel's own loader starts the one, held, load of the play scene.
  SetShown(Loading_Menu, true, "loading panel");
}

// ---- rewarded videos

void MainMenuMangere::WatchVideoToUnlockLevel(int selectedLevelNumber) {
  // The argument is a 0-based index, while LevelNumber_Function takes a number from 1: the video
  // button of level 7 passes 6.
  if (!ValidIndex(selectedLevelNumber)) {
    log::Error("no level index {} to unlock", selectedLevelNumber);
    return;
  }
  // Tested before the index is kept, so a refused request leaves saveWatchVideoLevelNo as it was.
  if (!AdService::IsRewardedVideoAvailable()) {
    Toast::Show(kConnectionError, kToastSeconds);
    return;
  }
  // The callback brings back just a bool, so the level waits in this field until CompleteMethod
  // reads it.
  saveWatchVideoLevelNo = selectedLevelNumber;
  Ref<MainMenuMangere> self(this);
  AdService::ShowRewardedVideo(kRewardedNetwork, [self](bool completed) {
    if (self) self->CompleteMethod(completed);  // the menu may be gone when the video closes
  });
}

void MainMenuMangere::CompleteMethod(bool completed) {
  if (!completed) return;
  int index = saveWatchVideoLevelNo;
  // Checked again because the field can also be set by the scene, and CompleteMethod can be called
  // by name without a video request before it.
  if (!ValidIndex(index)) {
    log::Error("no level index {} to unlock", index);
    return;
  }
  // Three writes work together. For index 6, the flag keeps level 7 open in this mode,
  // kFromWatchVideo becomes 6 and the pass becomes 0, so LevelNumber_Function(7) then takes its
  // pass branch.
  Prefs::SetInt(keys::WatchVideoUnlock(index, menu::Mode()), 1);
  Prefs::SetInt(keys::kFromWatchVideo, index);
  Prefs::SetInt(keys::kOneTimeVideo, 0);
  SetShown(totalLocksBtns[index], false, "level lock");
}

void MainMenuMangere::WatchVideoShopBtn() {
  Click();
  if (!AdService::IsRewardedVideoAvailable()) {
    Toast::Show(kConnectionError, kToastSeconds);
    return;
  }
  Ref<MainMenuMangere> self(this);
  AdService::ShowRewardedVideo(kRewardedNetwork, [self](bool completed) {
    if (self) self->CompleteReward(completed);
  });
}

void MainMenuMangere::CompleteReward(bool completed) {
  // Pays 500, and nothing when the video was broken off.
  if (completed) keys::AddGameCash(menu::kRewardCash);
}

// ---- ads

void MainMenuMangere::BackBtnADFunc() {
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(false);
}

void MainMenuMangere::MrecWithLoading() {
  if (AdShowInterstitial::instance) AdShowInterstitial::instance->LoadingPanelWithSideBanner();
}

void MainMenuMangere::ShowAppOpeneAds() {
  if (appOpenPending_) return;  // one chain at a time, however often it is pressed
  StartRoutine(RetryAppOpenAd());
}

// Tries up to 10 times with 0.6 s after each miss, so a chain without an ad ends after about 6 s.
// Both ways out of the loop reach the line that clears appOpenPending_; an exit that skipped it
// would block later presses.
Routine MainMenuMangere::RetryAppOpenAd() {
  appOpenPending_ = true;
  for (int tries = 0; tries < kAppOpenTries; ++tries) {
    if (AdService::IsAppOpenAdAvailable()) {
      AdService::ShowAppOpenAd();
      break;
    }
    co_await WaitForSeconds(kAppOpenRetrySeconds);
  }
  appOpenPending_ = false;
}

// ---- links

void MainMenuMangere::MoreRate_Function(std::string Name) {
  if (Name == "more") StartRoutine(LinkFuncForClickSound(menu::Link("publisherStorePage")));
  else if (Name == "rate") StartRoutine(LinkFuncForClickSound(menu::Link("gameStorePage")));
  Click();
}

// The argument is an entry name; menu::Link turns it into the address before the routine starts.
void MainMenuMangere::Privacy(std::string link) { StartRoutine(LinkFuncForClickSound(menu::Link(link))); }

// Opens the page at once, with no click sound or delay, and does nothing for an empty link.
void MainMenuMangere::CrossPromoCardBtnClick(std::string linkStr) {
  std::string url = menu::Link(linkStr);
  if (url.empty()) return;
  UrlOpener::Open(url);
}

// The address is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
Routine MainMenuMangere::LinkFuncForClickSound(std::string linkUrl) {
  Click();
  // Gives the click time to be heard, and counts real time, so a changed timeScale doesn't stretch
  // it.
  co_await WaitForSecondsRealtime(kLinkDelaySeconds);
  if (linkUrl.empty()) {
    log::Info("no link set for this button");
    co_return;
  }
  UrlOpener::Open(linkUrl);
}

}  // namespace gw

using gw::MainMenuMangere;
GW_REGISTER_COMPONENT(MainMenuMangere)
