// Whole runs of the game with `--ads`: the cut scene skipped for a video hands over to the
// machine only once the video has closed; the menu's videos unlock a level and the snow mode and
// pay the shop's cash; with an empty network none of them changes anything.
#include <gtest/gtest.h>

#include <fstream>

#include "app/run_binary.h"

namespace gw {
namespace {

// Writes the script into a freshly emptied folder and returns the flags that play it there. The
// same folder is the data folder, so a run begins with no stored prefs, and the test's own name in
// the path keeps the tests apart. The temporary stream closes at the end of its statement, so the
// script is fully on disk before the game is started.
std::string Script(const std::string& name, const std::string& text) {
  auto dir = test::FreshDir("gw_ads_" + name);
  auto file = dir / "run.script";
  std::ofstream(file) << text;
  return "--script " + file.string() + " --data-dir " + dir.string();
}

// A line without an "active" key, such as an error, reads as inactive, while an index past the end
// throws.
bool ActiveAt(const std::vector<nlohmann::json>& lines, size_t i) { return lines.at(i).value("active", false); }

TEST(AdFlowsBinary, SkippingTheCutSceneForAVideoStartsTheLevelWhenTheVideoCloses) {
  // The two dumps at 10 and 10.1 s fall while the video is open. It is closed at 18.5 s, and the
  // last dump comes a second later, just inside the 20 s run. Clicks that land print no JSON, so
  // three lines mean three dumps and no refused click.
  auto r = test::RunGame("--headless --level 1 --mode 0 --ads fill --seconds 20 " +
                         Script("skip", "at 3 click /Canvas/CutSceneUI/SkipBtn/SkipVideoBtn\n"
                                        "at 10 dump object /Canvas/DrvCanvas\n"
                                        "at 10.1 dump object /AdScreen\n"
                                        "at 18.5 click /AdScreen/Close\n"
                                        "at 19.5 dump object /Canvas/DrvCanvas\n"));
  ASSERT_EQ(0, r.status) << r.out;
  auto lines = test::JsonLines(r.out);
  ASSERT_EQ(3u, lines.size()) << r.out;
  EXPECT_FALSE(ActiveAt(lines, 0)) << "no driving while the video runs";
  EXPECT_EQ("AdScreen", lines[1].value("name", ""));
  EXPECT_TRUE(ActiveAt(lines, 2)) << "the machine is handed over after the close";
}

TEST(AdFlowsBinary, WithAnEmptyNetworkTheVideoButtonChangesNothing) {
  // Here the first of the three lines is the refused click itself, and the two dumps follow it.
  auto r = test::RunGame("--headless --level 1 --mode 0 --ads empty --seconds 6 " +
                         Script("empty", "at 3 click /Canvas/CutSceneUI/SkipBtn/SkipVideoBtn\n"
                                         "at 4 dump object /Canvas/DrvCanvas\n"
                                         "at 4.1 dump object /AdScreen\n"));
  ASSERT_EQ(0, r.status) << r.out;
  auto lines = test::JsonLines(r.out);
  ASSERT_EQ(3u, lines.size()) << r.out;
  // With no video to serve the button is not offered: the tap reaches no button.
  EXPECT_NE(std::string::npos, lines[0].value("error", "").find("disabled")) << r.out;
  // A second after the refused tap the machine is still not handed over.
  EXPECT_FALSE(ActiveAt(lines, 1));
  EXPECT_TRUE(lines[2].contains("error")) << "no ad panel";
}

TEST(AdFlowsBinary, InTheMenuVideosUnlockALevelAndTheSnowModeAndTheShopPaysForOne) {
  // The three videos run strictly one after another: each is closed 16 s after its call, and the
  // next call waits 2 s more, so each Close click meets its own ad panel.
  auto r = test::RunGame("--headless --scene Mainmenu --ads fill --seconds 60 " +
                         Script("menu", "at 3 call MainMenuMangere.WatchVideoToUnlockLevel 5\n"
                                        "at 19 click /AdScreen/Close\n"
                                        "at 21 call MainMenuMangere.WatchVideoShopBtn\n"
                                        "at 37 click /AdScreen/Close\n"
                                        "at 39 call ModeSelection.WatchVideoToUnlockMode\n"
                                        "at 55 click /AdScreen/Close\n"
                                        "at 57 dump prefs\n"));
  ASSERT_EQ(0, r.status) << r.out;
  auto lines = test::JsonLines(r.out);
  ASSERT_EQ(1u, lines.size()) << r.out;
  const auto& prefs = lines[0]["prefs"];
  EXPECT_EQ(1, prefs.value("WatchVideoUnlock50", 0)) << r.out;
  // The index given to the call is stored as it is. The default of -1 is no grid index, so a
  // missing key cannot pass for one.
  EXPECT_EQ(5, prefs.value("FromWatchVideo", -1));
  EXPECT_EQ(500, prefs.value("GameCash", 0)) << "the shop's video paid";
  EXPECT_EQ(1, prefs.value("ModeUnlockVideo", 0)) << "the snow mode opened";
}

TEST(AdFlowsBinary, InTheMenuWithAnEmptyNetworkAVideoChangesNothing) {
  auto r = test::RunGame("--headless --scene Mainmenu --ads empty --seconds 8 " +
                         Script("menu_empty", "at 3 call MainMenuMangere.WatchVideoToUnlockLevel 5\n"
                                              "at 3.5 call MainMenuMangere.WatchVideoShopBtn\n"
                                              "at 3.7 call ModeSelection.WatchVideoToUnlockMode\n"
                                              "at 4 dump prefs\n"));
  ASSERT_EQ(0, r.status) << r.out;
  auto lines = test::JsonLines(r.out);
  ASSERT_EQ(1u, lines.size()) << r.out;
  // Checking for the key is stricter than checking for zero: the flag must never have been
  // written. For the cash, a missing key and a stored 0 are both accepted.
  EXPECT_FALSE(lines[0]["prefs"].contains("WatchVideoUnlock50"));
  EXPECT_EQ(0, lines[0]["prefs"].value("GameCash", 0));
  EXPECT_FALSE(lines[0]["prefs"].contains("ModeUnlockVideo"));
}

}  // namespace
}  // namespace gw
