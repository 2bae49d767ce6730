/*
 * Follows the script runner from text to effect. Parse turns lines into timed commands and
 * collects errors. The runner then either works as an engine subsystem that fires commands as time
 * passes, or is handed single commands through Run, which needs no frames. Dumps and failures go
 * to the stream as one JSON object per line, and the tests parse these back and check them in
 * order.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input.h"
#include "platform/lifecycle_probe.h"
#include "platform/script.h"

namespace gw::test {
namespace {

// Gives one JSON value per non-empty line. json::parse throws on malformed text, so output that
// spills over a line or is cut short fails the calling test.
std::vector<json> Lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(json::parse(l));
  return out;
}

TEST(ScriptParse, ReadsTimesVerbsAndArgumentsAndReportsBadLines) {
  std::vector<std::string> errors;
  // Seven lines give four commands and two errors: the comment yields neither, "at x" has no
  // readable time and "jump" is no known verb. Bad lines are skipped and parsing goes on, so the
  // dump on the last line still counts.
  auto cmds = ScriptRunner::Parse(
      "# a comment\n"
      "at 2.5 press Throttle\n"
      "release Throttle\n"
      "at 4 call GameMangere.RateGame yes please\n"
      "at x press A\n"
      "jump high\n"
      "dump object /Canvas/Pause Panel\n",
      &errors);
  ASSERT_EQ(4u, cmds.size());
  EXPECT_DOUBLE_EQ(2.5, cmds[0].at);
  EXPECT_DOUBLE_EQ(2.5, cmds[1].at) << "a line without a time runs with the one before";
  // The argument is the whole rest of the line, spaces included, which is what lets object paths
  // contain blanks.
  EXPECT_EQ("yes please", cmds[2].argument);
  EXPECT_EQ("/Canvas/Pause Panel", cmds[3].argument);
  ASSERT_EQ(2u, errors.size());
  // Lines count from 1 and the comment line is counted too, so the number matches what an editor
  // shows.
  EXPECT_NE(std::string::npos, errors[0].find("line 5"));
  EXPECT_NE(std::string::npos, errors[1].find("jump"));
}

TEST(ScriptRun, DrivesInputCallsOperationsAndDumpsAsJsonLines) {
  TestWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Ctl", "components": [{"type": "LifecycleProbe", "count": 3}]}]})"));
  std::ostringstream out;
  auto cmds = ScriptRunner::Parse(
      "at 0.1 press Throttle\n"
      "at 0.2 call LifecycleProbe.SetCount 42\n"
      "at 0.2 call LifecycleProbe.PokeWith hello there\n"
      "at 0.3 dump LifecycleProbe\n"
      "at 0.3 dump object /Ctl\n"
      "at 0.3 dump time\n"
      "at 0.4 call Nobody.Thing\n"
      "at 0.4 call LifecycleProbe.Fly\n"
      "at 0.4 dump object /Missing\n"
      "at 0.4 call LifecycleProbe.SetCount lots\n"
      "at 0.5 quit\n",
      nullptr);
  w.engine.AddSubsystem(std::make_unique<ScriptRunner>(cmds, out));
  // Seven frames reach the press at 0.1, and sixty more carry the run past the quit at 0.5.
  w.Frames(7);
  EXPECT_TRUE(Input::GetButton("Throttle"));
  w.Frames(60);
  EXPECT_TRUE(w.engine.quitRequested());
  auto* p = GameObject::Find("/Ctl")->GetComponent<LifecycleProbe>();
  EXPECT_EQ(42, p->count);
  EXPECT_EQ("hello there", p->lastArg);

  auto lines = Lines(out.str());
  // Three dumps and four failures make seven lines; press, quit and calls that succeed print
  // nothing.
  ASSERT_EQ(7u, lines.size()) << out.str();
  EXPECT_EQ(42, lines[0]["fields"]["count"]);
  EXPECT_EQ("/Ctl", lines[0]["object"]);
  EXPECT_EQ("/Ctl", lines[1]["path"]);
  EXPECT_EQ(json::array({"LifecycleProbe"}), lines[1]["components"]);
  EXPECT_EQ(1.0, lines[2]["timeScale"]);
  EXPECT_GT(lines[2]["frameCount"].get<int>(), 0);
  // A failing command does not stop the script: all four at 0.4 report, and the quit after them is
  // still carried out.
  for (size_t i = 3; i < 7; ++i) EXPECT_TRUE(lines[i].contains("error")) << lines[i];
  EXPECT_NE(std::string::npos, lines[3]["error"].get<std::string>().find("Nobody"));
  EXPECT_NE(std::string::npos, lines[4]["error"].get<std::string>().find("Fly"));
  EXPECT_NE(std::string::npos, lines[5]["error"].get<std::string>().find("/Missing"));
  EXPECT_EQ(42, p->count) << "a bad argument changes nothing";
}

TEST(ScriptRun, ObjectReferencesDumpAsPathAndActiveState) {
  TestWorld w;
  // Panel is listed after Ctl and is inactive, so the reference has to resolve forwards and to an
  // object that is switched off.
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Ctl", "components": [{"type": "LifecycleProbe", "other": "/Panel"}]},
                                        {"name": "Panel", "active": false}]})"));
  std::ostringstream out;
  ScriptRunner runner({}, out);
  // A first line without a time is accepted, and Run carries it out at once.
  runner.Run(ScriptRunner::Parse("dump LifecycleProbe", nullptr)[0]);
  json line = json::parse(out.str());
  EXPECT_EQ("/Panel", line["fields"]["other"]["path"]);
  EXPECT_EQ(false, line["fields"]["other"]["active"]);
}

// Script files are not checked as UTF-8; an error naming such bytes must still print.
TEST(ScriptRun, BytesThatAreNotUtf8ArePrintedReplacedNotThrownOn) {
  TestWorld w;
  std::ostringstream out;
  ScriptRunner runner({}, out);
  // The byte ff never occurs in UTF-8, and c3 starts a two-byte character whose second byte is
  // absent. The JSON library throws on such text when writing unless told to replace it.
  for (const char* line : {"call Demo\xff.Fly", "dump object /\xc3"})
    for (const ScriptCommand& c : ScriptRunner::Parse(line, nullptr)) runner.Run(c);
  std::vector<json> lines = Lines(out.str());
  ASSERT_EQ(2u, lines.size());
  EXPECT_NE(std::string::npos, lines[0]["error"].get<std::string>().find("\xEF\xBF\xBD"));  // U+FFFD
}

TEST(ScriptRun, DumpsTheProcessMemoryAndItsLiveObjects) {
  TestWorld w;
  w.Create("One");
  w.Create("Two");
  std::ostringstream out;
  ScriptRunner runner({}, out);
  runner.Run(ScriptRunner::Parse("dump memory", nullptr)[0]);
  json line = json::parse(out.str());
  // Exactly two: the world adds no objects of its own to the count, and those of earlier tests are
  // gone.
  EXPECT_EQ(2, line["objects"]);
  // 1 << 20 is 1 MiB, a floor that a running test process easily passes.
  EXPECT_GT(line["residentBytes"].get<long long>(), 1 << 20);
}

}  // namespace
}  // namespace gw::test
