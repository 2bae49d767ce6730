#pragma once
// Which keys and game-controller inputs drive each virtual button and axis. The defaults are
// data/settings/controls.json; a file of the same form in the player's config folder
// ($XDG_CONFIG_HOME/groundwork/controls.json) replaces the entries it names. A malformed file is
// refused as a whole, with a message naming the file and the entry.
//
//   { "deadZone": 0.2, "mouse": {"lookSpeed": 0.05, "scrollSpeed": 0.1},
//     "buttons": {"Throttle": ["w", "pad:righttrigger"]},
//     "axes": {"Steer": {"negative": ["a"], "positive": ["d"], "pad": ["leftx"]}} }
//
// Keys are SDL key names in any case ("w", "escape", "left shift"); "pad:<name>" is a game
// controller button or axis by SDL's name ("pad:a", "pad:start", "pad:righttrigger", an axis
// counting as pressed past half way). An axis's "pad" list holds controller axes read as they
// are, "-lefty" reversed.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw {

struct ControlsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct InputSource {
  enum class Kind { Key, PadButton, PadAxis };
  Kind kind = Kind::Key;
  std::string key;        // Key: the lower-case name Input uses
  int code = 0;           // PadButton / PadAxis: SDL's button or axis number
  bool reversed = false;  // PadAxis in an axis's "pad" list
  std::string written;    // as in the file, for the controls overlay
};

struct AxisMapping {
  std::vector<InputSource> negative;
  std::vector<InputSource> positive;
  std::vector<InputSource> pad;
};

struct ControlsMap {
  std::map<std::string, std::vector<InputSource>> buttons;
  std::map<std::string, AxisMapping> axes;
  float deadZone = 0.2f;     // stick travel ignored around the centre
  float lookSpeed = 0.05f;   // "Mouse X"/"Mouse Y" per pixel of motion
  float scrollSpeed = 0.1f;  // "Mouse ScrollWheel" per wheel step

  // Takes a document's entries over this map's; on a ControlsError the map is unchanged.
  void Apply(const nlohmann::json& doc, const std::string& file);
  void ApplyFile(const std::filesystem::path& file);
  // One line per button and axis, for the controls overlay: "Throttle: w, pad:righttrigger".
  std::vector<std::string> Describe() const;

  // The defaults with the player's file over them; a refused file is logged and left out.
  static ControlsMap Load(const std::filesystem::path& defaults, const std::filesystem::path& user);
  static ControlsMap LoadInstalled();  // Load(DefaultFile(), UserFile())
  static std::filesystem::path DefaultFile();
  static std::filesystem::path UserFile();
};

}  // namespace gw
