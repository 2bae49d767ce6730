/*
 * Checks which links UrlOpener accepts and what becomes of the others. Resolve turns a link into
 * the address to open, or into an empty text for a refusal; the effect of Open is read from the
 * static opened() list and the log.
 */
#include "platform/services/url_opener.h"

#include <gtest/gtest.h>

#include "platform/log_capture.h"

namespace gw {
namespace {

struct ResolveCase {
  const char* url;
  const char* opened;  // "" = refused
};

class UrlOpenerResolve : public testing::TestWithParam<ResolveCase> {};

TEST_P(UrlOpenerResolve, OpensOnlyHttpsAndStoreLinks) {
  EXPECT_EQ(UrlOpener::Resolve(GetParam().url), GetParam().opened) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Links, UrlOpenerResolve,
    testing::Values(ResolveCase{"https://www.youtube.com/@groundworkgames", "https://www.youtube.com/@groundworkgames"},
                    ResolveCase{"market://details?id=com.groundwork.construction",
                                "https://play.google.com/store/apps/details?id=com.groundwork.construction"},
                    ResolveCase{"market://dev?id=42", "https://play.google.com/store/apps/dev?id=42"},
                    ResolveCase{"", ""}, ResolveCase{"https://", ""}, ResolveCase{"market://", ""},
                    ResolveCase{"http://example.com", ""}, ResolveCase{"file:///etc/passwd", ""},
                    ResolveCase{"javascript:alert(1)", ""}, ResolveCase{"/usr/bin/xterm", ""},
                    ResolveCase{"https://a.example/x y", ""}, ResolveCase{"https://a.example/\n--help", ""},
                    ResolveCase{" https://a.example", ""}));

TEST(UrlOpener, RefusedLinkIsLoggedAndNotRecorded) {
  test::LogCapture log;
  // The list is shared by the whole process and may already hold entries, so the size is compared
  // before and after.
  size_t before = UrlOpener::opened().size();
  UrlOpener::Open("file:///etc/passwd");
  EXPECT_EQ(UrlOpener::opened().size(), before);
  // Stops the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().find("refusing to open 'file:///etc/passwd'"), std::string::npos);
}

TEST(UrlOpener, StoreLinkIsRecordedAsItsWebPage) {
  UrlOpener::Open("market://details?id=com.x");
  ASSERT_FALSE(UrlOpener::opened().empty());
  EXPECT_EQ(UrlOpener::opened().back(), "https://play.google.com/store/apps/details?id=com.x");
}

}  // namespace
}  // namespace gw
