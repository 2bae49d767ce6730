/*
 * Exercises ControlsMap from JSON text to parsed sources. Some tests call Apply or ApplyFile on a
 * bare map; others go through Load, which lays a user file over a defaults file. User files are
 * written into a TempDir. A refused file shows up in two ways, both checked here: an error line
 * caught by LogCapture, and a map that still equals the defaults.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include <fstream>

#include "platform/input/controls_map.h"
#include "platform/log_capture.h"
#include "platform/temp_dir.h"

namespace gw::test {
namespace {

using nlohmann::json;

// Reduces the sources to their written form, so that one EXPECT_EQ compares a list's contents and
// order at once.
std::vector<std::string> Written(const std::vector<InputSource>& sources) {
  std::vector<std::string> out;
  for (auto& s : sources) out.push_back(s.written);
  return out;
}

TEST(ControlsMap, TheInstalledDefaultsMapTheDrivingButtonsAndAxes) {
  ControlsMap map;
  map.ApplyFile(ControlsMap::DefaultFile());
  for (const char* button : {"Throttle", "Reverse", "Brake", "Left", "Right", "Horn", "View", "Pause", "BedUp", "BedDown"})
    EXPECT_FALSE(map.buttons[button].empty()) << button;
  // An axis only has to be present here; one without any inputs would still pass, unlike a button.
  for (const char* axis : {"Horizontal", "Vertical", "Horizontal1", "Vertical1", "Horizontal3", "Vertical3", "Steer"})
    EXPECT_TRUE(map.axes.count(axis)) << axis;
  // ASSERT ends the test before the next line can index into an empty vector.
  ASSERT_FALSE(map.buttons["Pause"].empty());
  EXPECT_EQ("escape", map.buttons["Pause"][0].key);
}

TEST(ControlsMap, MenusAreWalkedWithTheArrowsOrTheDpadAndPressedWithEnterOrA) {
  ControlsMap map;
  map.ApplyFile(ControlsMap::DefaultFile());
  struct Case {
    const char* button;
    std::vector<std::string> inputs;
  };
  // Whole lists are compared, so a further key, or the same keys in another order, in the default
  // file fails this test.
  for (const Case& c : {Case{"UiUp", {"up", "pad:dpup"}}, Case{"UiDown", {"down", "pad:dpdown"}},
                        Case{"UiLeft", {"left", "pad:dpleft"}}, Case{"UiRight", {"right", "pad:dpright"}},
                        Case{"UiSubmit", {"return", "keypad enter", "pad:a"}},
                        Case{"UiCancel", {"escape", "backspace", "pad:b"}}})
    EXPECT_EQ(c.inputs, Written(map.buttons[c.button])) << c.button;
}

TEST(ControlsMap, ReadsKeysAndControllerInputs) {
  ControlsMap map;
  // The capitals in "Left Shift" and "D" are there to be folded to lower case, and the minus in
  // "-righty" to be read as a reversal.
  map.Apply(json::parse(R"({"buttons": {"Horn": ["Left Shift", "pad:y", "pad:lefttrigger"]},
                            "axes": {"Steer": {"negative": ["a"], "positive": ["D"], "pad": ["leftx", "-righty"]}}})"),
            "test.json");
  const auto& horn = map.buttons["Horn"];
  ASSERT_EQ(3u, horn.size());
  EXPECT_EQ(InputSource::Kind::Key, horn[0].kind);
  EXPECT_EQ("left shift", horn[0].key) << "keys are kept by Input's lower-case names";
  EXPECT_EQ(InputSource::Kind::PadButton, horn[1].kind);
  // Button and axis codes overlap in SDL (BUTTON_Y and AXIS_RIGHTY are both 3), so a code means
  // something only together with its kind, which is why both are checked.
  EXPECT_EQ(SDL_CONTROLLER_BUTTON_Y, horn[1].code);
  EXPECT_EQ(InputSource::Kind::PadAxis, horn[2].kind);
  EXPECT_EQ(SDL_CONTROLLER_AXIS_TRIGGERLEFT, horn[2].code);
  const AxisMapping& steer = map.axes["Steer"];
  EXPECT_EQ("d", steer.positive.at(0).key);
  ASSERT_EQ(2u, steer.pad.size());
  EXPECT_FALSE(steer.pad[0].reversed);
  EXPECT_TRUE(steer.pad[1].reversed);
  // The minus is taken off before the name is looked up: "-righty" gives the same code as "righty"
  // would, plus the reversed flag.
  EXPECT_EQ(SDL_CONTROLLER_AXIS_RIGHTY, steer.pad[1].code);
}

TEST(ControlsMap, AUserFileReplacesOnlyTheEntriesItNames) {
  TempDir dir;
  std::filesystem::path user = dir.path() / "controls.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it. The leading // line also requires that user files may hold comments.
  std::ofstream(user) << R"(// my keys
    {"buttons": {"Throttle": ["up"]}, "mouse": {"lookSpeed": 0.2}})";
  ControlsMap map = ControlsMap::Load(ControlsMap::DefaultFile(), user);
  // A named entry is replaced, not added to: the default Throttle inputs are gone and "up" alone
  // remains.
  EXPECT_EQ((std::vector<std::string>{"up"}), Written(map.buttons["Throttle"]));
  EXPECT_FALSE(map.buttons["Brake"].empty()) << "the defaults' other entries stay";
  EXPECT_FLOAT_EQ(0.2f, map.lookSpeed);
  // The mouse section is merged value by value: the user file names lookSpeed but not scrollSpeed,
  // which stays at 0.1.
  EXPECT_FLOAT_EQ(0.1f, map.scrollSpeed);
}

// One broken user file. The name becomes the suffix of the test's name, so googletest needs it to
// be unique and made of letters, digits or underscores.
struct BadCase {
  const char* name;
  const char* text;
  const char* expected;  // in the message, after the file name
};

class ControlsRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(ControlsRefused, TheWholeFileIsRefusedNamingTheEntryAndTheDefaultsStay) {
  TempDir dir;
  std::filesystem::path user = dir.path() / "controls.json";
  std::ofstream(user) << GetParam().text;
  LogCapture log;
  ControlsMap map = ControlsMap::Load(ControlsMap::DefaultFile(), user);

  // The baseline is read afresh from the same default file, so this test need not change when the
  // default inputs do.
  ControlsMap defaults;
  defaults.ApplyFile(ControlsMap::DefaultFile());
  // Several cases put a valid Throttle of "up" before the faulty entry. Taking entries one at a
  // time until the first error would leave "up" here instead of the default inputs.
  EXPECT_EQ(Written(defaults.buttons["Throttle"]), Written(map.buttons["Throttle"]))
      << "not even the file's good entries are taken";
  EXPECT_FLOAT_EQ(defaults.deadZone, map.deadZone);

  bool found = false;
  // LogCapture lines begin with the level, so rfind at position 0 tests for the prefix. Level,
  // file with entry, and fallback notice must all stand in the same line.
  for (const std::string& line : log.Lines())
    if (line.rfind("error", 0) == 0 && line.find(user.string() + ": " + GetParam().expected) != std::string::npos &&
        line.find("using the default controls") != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << "log: " << (log.Lines().empty() ? "" : log.Lines().back());
}

// Messages locate a fault by a dotted path, with an index for list items: "spacebar" as the first
// Brake input is buttons.Brake[0]. In PadListHoldsAButton, "a" is a real controller button, but an
// axis's pad list takes axis names alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlsRefused,
    ::testing::Values(
        BadCase{"NotJson", R"({"buttons": {"Throttle": ["up"])", "not valid JSON"},
        BadCase{"UnknownKey", R"({"buttons": {"Throttle": ["up"], "Brake": ["spacebar"]}})",
                "buttons.Brake[0]: no key named 'spacebar'"},
        BadCase{"UnknownPadInput", R"({"buttons": {"Throttle": ["up"], "Horn": ["pad:honk"]}})",
                "buttons.Horn[0]: no game controller button or axis named 'honk'"},
        BadCase{"NotAList", R"({"buttons": {"Throttle": "w"}})", "buttons.Throttle: expected a list of inputs"},
        BadCase{"UnknownAxisPart", R"({"axes": {"Steer": {"left": ["a"]}}})", "axes.Steer.left: unknown entry"},
        BadCase{"PadListHoldsAButton", R"({"axes": {"Steer": {"pad": ["a"]}}})",
                "axes.Steer.pad[0]: no game controller axis named 'a'"},
        BadCase{"DeadZoneOutOfRange", R"({"deadZone": 1.5})", "deadZone: expected a number from 0 to 0.95"},
        BadCase{"UnknownSection", R"({"keys": {}})", "keys: unknown entry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControlsMap, AMissingDefaultFileLeavesNothingMappedAndSaysSo) {
  TempDir dir;
  LogCapture log;
  // The empty second argument stands for having no user file.
  ControlsMap map = ControlsMap::Load(dir.path() / "missing.json", {});
  EXPECT_TRUE(map.buttons.empty());
  ASSERT_FALSE(log.Lines().empty());
  // The complaint must be the last line logged, so any message Load adds after it would fail this
  // check.
  EXPECT_NE(std::string::npos, log.Lines().back().find("missing.json: cannot be read"));
}

TEST(ControlsMap, DescribesEveryBindingForTheOverlay) {
  ControlsMap map;
  map.Apply(json::parse(R"({"buttons": {"Pause": ["escape", "pad:start"]},
                            "axes": {"Steer": {"negative": ["a"], "positive": ["d"], "pad": ["leftx"]}}})"),
            "test.json");
  // Buttons come before axes, and an axis reads as negative / positive, followed by its stick.
  EXPECT_EQ((std::vector<std::string>{"Pause: escape, pad:start", "Steer: a / d, pad leftx"}), map.Describe());
}

TEST(ControlsMap, TheUserFileLivesInTheConfigFolder) {
  // The value is copied into a string because setenv may invalidate the memory getenv pointed to.
  // Afterwards the old pointer is only tested for null, to tell an unset variable from an empty
  // one.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  // EXPECT rather than ASSERT, so that the environment is restored below even when the path is
  // wrong.
  EXPECT_EQ(std::filesystem::path("/tmp/cfg/groundwork/controls.json"), ControlsMap::UserFile());
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace gw::test
