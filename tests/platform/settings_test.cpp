/*
 * Checks that Settings::ReadGroup takes a JSON file of named texts whole or not at all. Each case
 * overwrites the same file, reads it and expects either both entries or a refusal.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/settings.h"
#include "platform/temp_dir.h"

namespace gw::test {
namespace {

TEST(Settings, AGroupFileIsTakenWholeOrRefusedNamingFileAndEntry) {
  struct Case {
    const char* text;
    const char* refusal;  // empty: taken
  };
  const Case cases[] = {
      {R"({"privacyPage": "https://example.com", "video": "https://example.com/v"})", ""},
      {R"({"privacyPage": "https://example.com", "video": 7})", "video: expected a text, got 7"},
      {R"(["https://example.com"])", "expected an object of texts"},
      {R"({"privacyPage": )", "not valid JSON"},
      {R"({"privacyPage": -888e888})", "not valid JSON"},  // past the range of a double
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = dir.path() / "links.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadGroup opens the file.
    std::ofstream(file) << c.text;
    std::string error;
    auto texts = Settings::ReadGroup(file, &error);
    if (*c.refusal == '\0') {
      EXPECT_EQ("", error);
      EXPECT_EQ(2u, texts.size());
      EXPECT_EQ("https://example.com", texts["privacyPage"]);
    } else {
      // With "video": 7 the valid privacyPage is dropped too, so a caller never sees half a group.
      EXPECT_TRUE(texts.empty());
      // rfind from position 0 can match just at the start, so the message has to begin with the
      // file's path.
      EXPECT_EQ(0u, error.rfind(file.string(), 0)) << error;
      EXPECT_NE(std::string::npos, error.find(c.refusal)) << error;
    }
  }
}

}  // namespace
}  // namespace gw::test
