/*
 * Covers the settings panel in the menu and its effect on the play scene. The stored switches are
 * inverted: 0 or no entry means on, 1 means off, and the panel shows TurnOff while a switch is on.
 * The tests tap a switch and then read both the store and the live audio, or write the store first
 * and see how a scene starts. The social links share the cash balance, and each has a key of its
 * own that marks its reward as paid.
 */
#include <gtest/gtest.h>

#include "frontend/menu_scene.h"
#include "frontend/setting_managment.h"
#include "level/gameplay_fixture.h"
#include "platform/services/url_opener.h"

// The settings panel: the two switches, and the social links' one-time reward.
namespace gw::test {
namespace {

TEST_F(MenuScene, AFreshSaveHasSoundAndMusicOn) {
  MainMenuMangere& m = Open();
  EXPECT_TRUE(Shown("/Music"));
  EXPECT_FLOAT_EQ(1, m.ClickSound->volume);
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Settings"));
  EXPECT_TRUE(Shown("/Canvas/SettingsPanel/Box/Sound/TurnOff"));
  EXPECT_TRUE(Shown("/Canvas/SettingsPanel/Box/Music/TurnOff"));
}

TEST_F(MenuScene, TheSwitchesActAtOnceAndAreStored) {
  MainMenuMangere& m = Open();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Settings"));
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/Sound/TurnOff"));
  EXPECT_EQ(1, Prefs::GetInt(keys::kSoundOnOff));
  // The click sound falls silent in the running menu, without a reload. Sound is muted through the
  // volume, whereas music off hides the whole /Music object.
  EXPECT_FLOAT_EQ(0, m.ClickSound->volume);
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/Music/TurnOff"));
  EXPECT_EQ(1, Prefs::GetInt(keys::kMusicOnOff));
  EXPECT_FALSE(Shown("/Music"));
  // The switched-off state shows the buttons that switch back on.
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel/Box/Sound/TurnOff"));
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/Sound/TurnOn"));
  EXPECT_EQ(0, Prefs::GetInt(keys::kSoundOnOff));
  EXPECT_FLOAT_EQ(1, m.ClickSound->volume);
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/OK"));
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel"));
}

TEST_F(MenuScene, TheMenuStartsSilentWhenTheSwitchesAreOff) {
  // Both are stored before Open, because the point is what the menu does with them as it starts.
  Prefs::SetInt(keys::kSoundOnOff, 1);
  Prefs::SetInt(keys::kMusicOnOff, 1);
  MainMenuMangere& m = Open();
  EXPECT_FALSE(Shown("/Music"));
  EXPECT_FLOAT_EQ(0, m.ClickSound->volume);
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Settings"));
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel/Box/Sound/TurnOff"));
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel/Box/Music/TurnOff"));
}

TEST_F(MenuScene, ASocialLinkPaysOnceAndOpensItsPageEachTime) {
  Open();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Settings"));
  size_t before = UrlOpener::opened().size();
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/YouTube"));
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));
  EXPECT_EQ(1, Prefs::GetInt("YouTube"));
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel/Box/YouTube/Cash"));
  // The second tap opens the page again but pays nothing: two pages in all, and the cash still at
  // 500.
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/YouTube"));
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));
  EXPECT_EQ(before + 2, UrlOpener::opened().size());
}

TEST_F(MenuScene, AnEmptySocialLinkPaysAndOpensNothing) {
  Open();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Settings"));
  size_t before = UrlOpener::opened().size();
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/Facebook"));
  ASSERT_EQ("", Tap("/Canvas/SettingsPanel/Box/Instagram"));
  // Two links at 500 each. The rewards are marked under FB and Insta, not under the names of the
  // buttons, and with no address set the count of opened pages stays put.
  EXPECT_EQ(1000, Prefs::GetInt(keys::kGameCash));
  EXPECT_EQ(1, Prefs::GetInt("FB"));
  EXPECT_EQ(1, Prefs::GetInt("Insta"));
  EXPECT_EQ(before, UrlOpener::opened().size());
}

// The play scene honours what the settings stored.
struct Switches {
  // Held as stored, with 1 for off: {1, 0} is silent sounds with the music playing.
  int sound, music;
};
class PlaySceneSwitches : public GameplayTest, public testing::WithParamInterface<Switches> {};

TEST_P(PlaySceneSwitches, SilenceThePlayScene) {
  // The switches have to be in the store before Play loads the level, since nothing changes them
  // afterwards.
  Prefs::SetInt(keys::kSoundOnOff, GetParam().sound);
  Prefs::SetInt(keys::kMusicOnOff, GetParam().music);
  Play(1);
  w.Frames(2);
  // The two are silenced in different ways: music off means its source is not playing, sound off
  // means a volume of 0.
  EXPECT_EQ(GetParam().music != 1, Obj("/Music")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(GetParam().sound == 1 ? 0.0f : 1.0f, Obj("/Sounds")->GetComponent<AudioSource>()->volume);
}

// All four pairs are run, so a switch that also acted on the other's source would show.
INSTANTIATE_TEST_SUITE_P(OnOff, PlaySceneSwitches,
                         testing::Values(Switches{0, 0}, Switches{1, 0}, Switches{0, 1}, Switches{1, 1}));

}  // namespace
}  // namespace gw::test
