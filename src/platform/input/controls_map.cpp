/*
 * Builds the controls from JSON, the defaults first and then the player's file over them. Apply
 * passes each value through a Reader, which checks it, turns input names into SDL codes or key
 * names, and throws a ControlsError naming the file and entry at the first bad one. Changes go
 * into a copy that replaces the map only at the end, so a refused file leaves the map as it was,
 * and Load can log the error and carry on.
 */
#include "platform/input/controls_map.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/log.h"
#include "platform/scene_loader.h"

namespace gw {

namespace {
using nlohmann::json;

std::string Lower(std::string s) {
  // tolower is undefined for most negative values, so each char passes through as unsigned.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Reads one file's entries, failing with "file: entry: reason".
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Never returns, so code after a check may treat the value as valid.
  [[noreturn]] void Fail(const std::string& entry, const std::string& why) const {
    throw ControlsError(file_ + ": " + entry + ": " + why);
  }

  float Number(const json& j, const std::string& entry, float lo, float hi) const {
    if (!j.is_number()) Fail(entry, "expected a number, got " + j.dump());
    // Compared as a float, so a written 0.95 passes the 0.95f limit for deadZone; both limits are
    // inclusive.
    float v = j.get<float>();
    if (v < lo || v > hi) Fail(entry, "expected a number from " + Format(lo) + " to " + Format(hi) + ", got " + j.dump());
    return v;
  }

  InputSource Source(const json& j, const std::string& entry) const {
    if (!j.is_string()) Fail(entry, "expected an input name, got " + j.dump());
    InputSource s;
    s.written = j.get<std::string>();
    // True only when the text starts with "pad:". The rest is tried as a button, then as an axis:
    // "pad:a" is a button, while "pad:leftx" matches no button and falls through to the axes.
    if (s.written.rfind("pad:", 0) == 0) {
      std::string name = s.written.substr(4);
      if (int b = SDL_GameControllerGetButtonFromString(name.c_str()); b != SDL_CONTROLLER_BUTTON_INVALID) {
        s.kind = InputSource::Kind::PadButton;
        s.code = b;
      } else if (int a = SDL_GameControllerGetAxisFromString(name.c_str()); a != SDL_CONTROLLER_AXIS_INVALID) {
        s.kind = InputSource::Kind::PadAxis;
        s.code = a;
      } else {
        Fail(entry, "no game controller button or axis named '" + name + "'");
      }
      return s;
    }
    SDL_Keycode key = SDL_GetKeyFromName(s.written.c_str());
    if (key == SDLK_UNKNOWN) Fail(entry, "no key named '" + s.written + "'");
    // Stores SDL's own spelling in lower case, the form Input uses for its keys: "ESCAPE" becomes
    // "escape".
    s.key = Lower(SDL_GetKeyName(key));
    return s;
  }

  std::vector<InputSource> Sources(const json& j, const std::string& entry) const {
    if (!j.is_array()) Fail(entry, "expected a list of inputs, got " + j.dump());
    std::vector<InputSource> out;
    // The index goes into the error text, so a bad second input reads "buttons.Jump[1]".
    for (size_t i = 0; i < j.size(); ++i) out.push_back(Source(j[i], entry + "[" + std::to_string(i) + "]"));
    return out;
  }

  InputSource PadAxis(const json& j, const std::string& entry) const {
    if (!j.is_string()) Fail(entry, "expected a controller axis name, got " + j.dump());
    InputSource s;
    s.written = j.get<std::string>();
    std::string name = s.written;
    // "-lefty" sets reversed and looks up "lefty"; written keeps the sign for Describe. No "pad:"
    // prefix is accepted here, as only controller axes can appear.
    if (!name.empty() && name[0] == '-') {
      s.reversed = true;
      name = name.substr(1);
    }
    int a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) Fail(entry, "no game controller axis named '" + name + "'");
    s.kind = InputSource::Kind::PadAxis;
    s.code = a;
    return s;
  }

  AxisMapping Axis(const json& j, const std::string& entry) const {
    if (!j.is_object()) Fail(entry, "expected {\"negative\": [...], \"positive\": [...], \"pad\": [...]}, got " + j.dump());
    AxisMapping m;
    for (auto& [k, v] : j.items()) {
      std::string at = entry + "." + k;
      if (k == "negative") {
        m.negative = Sources(v, at);
      } else if (k == "positive") {
        m.positive = Sources(v, at);
      } else if (k == "pad") {
        if (!v.is_array()) Fail(at, "expected a list of controller axes, got " + v.dump());
        for (size_t i = 0; i < v.size(); ++i) m.pad.push_back(PadAxis(v[i], at + "[" + std::to_string(i) + "]"));
      } else {
        Fail(at, "unknown entry (an axis has negative, positive and pad)");
      }
    }
    return m;
  }

 private:
  static std::string Format(float v) {
    std::string s = std::to_string(v);
    // 0.95 prints as "0.950000" and becomes "0.95"; 10 becomes "10." and then loses the point,
    // which had kept the trimming away from its own zero.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string file_;
};

std::string Join(const std::vector<InputSource>& sources) {
  std::string out;
  for (const InputSource& s : sources) out += (out.empty() ? "" : ", ") + s.written;
  return out;
}
}  // namespace

void ControlsMap::Apply(const json& doc, const std::string& file) {
  Reader read(file);
  if (!doc.is_object()) read.Fail("(top)", "expected an object with buttons, axes, mouse, deadZone");
  ControlsMap next = *this;
  for (auto& [key, value] : doc.items()) {
    if (key == "deadZone") {
      next.deadZone = read.Number(value, key, 0, 0.95f);
    } else if (key == "mouse") {
      if (!value.is_object()) read.Fail(key, "expected {\"lookSpeed\": ..., \"scrollSpeed\": ...}, got " + value.dump());
      for (auto& [k, v] : value.items()) {
        if (k == "lookSpeed") next.lookSpeed = read.Number(v, "mouse." + k, -10, 10);
        else if (k == "scrollSpeed") next.scrollSpeed = read.Number(v, "mouse." + k, -10, 10);
        else read.Fail("mouse." + k, "unknown entry (mouse has lookSpeed and scrollSpeed)");
      }
    } else if (key == "buttons") {
      if (!value.is_object()) read.Fail(key, "expected {\"ButtonName\": [inputs...]}, got " + value.dump());
      // Each name given replaces its whole list and names not given keep theirs, so an empty list
      // unbinds a button.
      for (auto& [name, sources] : value.items()) next.buttons[name] = read.Sources(sources, "buttons." + name);
    } else if (key == "axes") {
      if (!value.is_object()) read.Fail(key, "expected {\"AxisName\": {...}}, got " + value.dump());
      // Replaced as a whole too: an axis with only "positive" drops the earlier negative and pad
      // inputs.
      for (auto& [name, axis] : value.items()) next.axes[name] = read.Axis(axis, "axes." + name);
    } else {
      read.Fail(key, "unknown entry (the file has buttons, axes, mouse, deadZone)");
    }
  }
  *this = std::move(next);
}

void ControlsMap::ApplyFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ControlsError(file.string() + ": cannot be read");
  // With exceptions off, bad syntax yields a discarded value, which becomes a ControlsError below,
  // the type Load catches.
  json doc = json::parse(in, nullptr, false, true);  // comments allowed: players annotate their copies
  if (doc.is_discarded()) throw ControlsError(file.string() + ": not valid JSON");
  Apply(doc, file.string());
}

std::vector<std::string> ControlsMap::Describe() const {
  std::vector<std::string> lines;
  for (auto& [name, sources] : buttons) lines.push_back(name + ": " + Join(sources));
  for (auto& [name, m] : axes) {
    // Gives lines such as "Horizontal: A, Left / D, Right, pad leftx".
    std::string line = name + ": " + Join(m.negative) + " / " + Join(m.positive);
    if (!m.pad.empty()) line += ", pad " + Join(m.pad);
    lines.push_back(line);
  }
  return lines;
}

ControlsMap ControlsMap::Load(const std::filesystem::path& defaults, const std::filesystem::path& user) {
  ControlsMap map;
  try {
    // A refused default file does not end the load: the player's file is still applied, to an
    // otherwise unfilled map.
    map.ApplyFile(defaults);
  } catch (const ControlsError& e) {
    log::Error("controls refused: {}; no keys or controllers are mapped", e.what());
  }
  std::error_code ec;
  // With an error code, exists returns false instead of throwing, so a path that cannot be checked
  // counts as no file.
  if (!user.empty() && std::filesystem::exists(user, ec)) {
    try {
      map.ApplyFile(user);
      log::Info("controls: {} over the defaults", user.string());
    } catch (const ControlsError& e) {
      log::Error("controls refused: {}; using the default controls", e.what());
    }
  }
  return map;
}

ControlsMap ControlsMap::LoadInstalled() { return Load(DefaultFile(), UserFile()); }

std::filesystem::path ControlsMap::DefaultFile() {
  return SceneLoader::DataDir() / "settings" / "controls.json";
}

std::filesystem::path ControlsMap::UserFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A variable that is set but empty counts as unset; with neither usable, the empty path makes
  // Load skip the player's file.
  if (config && *config) return std::filesystem::path(config) / "groundwork" / "controls.json";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".config" / "groundwork" / "controls.json";
  return {};
}

}  // namespace gw
