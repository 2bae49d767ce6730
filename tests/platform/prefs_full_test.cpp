#include "platform/log_capture.h"
#include "platform/prefs_fixture.h"
#include "platform/ui/toast.h"

#include <string>

namespace gw::test {
namespace {

// Fills a store held to a few pages, the way a full disk would stop it.
int FillUntilRefused() {
  for (int i = 0; i < 100000; ++i) {
    const std::string key = "filler" + std::to_string(i);
    Prefs::SetInt(key, i);
    if (!Prefs::HasKey(key)) return i;
  }
  return -1;
}

TEST_F(PrefsTest, AFullStoreRefusesTheWriteWithALogLineAndAToastAndKeepsTheOldValues) {
  Toast::Hide();
  Prefs::Open(file, 64 * 1024);
  Prefs::SetInt("GameCash", 500);
  LogCapture log;
  const int refused = FillUntilRefused();
  ASSERT_GT(refused, 0) << "the store never filled";

  EXPECT_EQ("Progress could not be saved", Toast::Current());
  bool logged = false;
  for (const std::string& line : log.Lines())
    logged |= line.find("write of filler" + std::to_string(refused)) != std::string::npos &&
              line.find("full") != std::string::npos;
  EXPECT_TRUE(logged);
  // Nothing written before is lost, and what fits in place still saves.
  EXPECT_EQ(500, Prefs::GetInt("GameCash"));
  EXPECT_EQ(refused - 1, Prefs::GetInt("filler" + std::to_string(refused - 1)));
  Prefs::SetInt("GameCash", 1000);
  EXPECT_EQ(1000, Prefs::GetInt("GameCash"));

  Prefs::Close();
  Prefs::Open(file);
  EXPECT_EQ(1000, Prefs::GetInt("GameCash"));
  EXPECT_EQ(static_cast<size_t>(refused) + 1, Prefs::All().size());
  Toast::Hide();
}

}  // namespace
}  // namespace gw::test
