/*
 * Builds a table of actions with their keys and controller buttons, and paints it over the screen
 * while the game is paused. Update toggles the list through Show, which reads the rows on first
 * opening and swaps the global Time::timeScale for 0, putting the old value back on closing. Rows
 * turns a controls map into text by way of the naming helpers; Paint only lays out the rows
 * already stored.
 */
#include "platform/ui/controls_overlay.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/input/desktop_input.h"
#include "platform/time.h"
#include "platform/ui/ui_draw.h"

namespace gw {

namespace {

// The virtual buttons and axes in the words a player looks for; a name not listed is shown as is.
struct Action {
  // Looked up exactly as written, in the map's axes when axis is true and in its buttons
  // otherwise.
  const char* name;
  bool axis;
  const char* words;
};
// The order here is the order of the rows on screen.
constexpr Action kActions[] = {
    {"Throttle", false, "Drive forward"},
    {"Reverse", false, "Reverse"},
    {"Brake", false, "Brake"},
    {"Steer", true, "Steer left / right"},
    {"View", false, "Change the camera view"},
    {"Horizontal", true, "Look around left / right"},
    {"Vertical", true, "Look around down / up"},
    {"BedUp", false, "Dumper bed up (tip), fork up"},
    {"BedDown", false, "Dumper bed down, fork down"},
    {"ForkTiltIn", false, "Forklift mast tilt in"},
    {"ForkTiltOut", false, "Forklift mast tilt out"},
    {"Blade", true, "Bulldozer blade raise / lower"},
    {"ToolMode", false, "Excavator: arm or drive mode"},
    {"Vertical1", true, "Walk; excavator boom down / up"},
    {"Horizontal1", true, "Walk; excavator swing"},
    {"Vertical3", true, "Excavator stick in / out"},
    {"Horizontal3", true, "Excavator bucket curl / tip"},
    {"Horn", false, "Horn"},
    {"Pause", false, "Pause / go on"},
};

// Raises the first letter and each letter after a space: "left shift" becomes "Left Shift". The
// cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Capitalised(std::string s) {
  bool start = true;
  for (char& c : s) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ';
  }
  return s;
}

std::string KeyWords(const std::string& key) {
  if (key == "escape") return "Esc";
  if (key == "up" || key == "down" || key == "left" || key == "right") return Capitalised(key) + " arrow";
  return Capitalised(key);
}

// The sign goes before the prefix, so "-pad:leftx" becomes "leftx" and then "Left stick". Both
// axes of a stick share one wording, as the direction is not shown. A name without an entry is
// returned stripped but otherwise unchanged.
std::string PadWords(std::string name) {
  static const std::array<std::pair<const char*, const char*>, 19> names{{
      {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"start", "Start"},
      {"leftstick", "Left stick press"}, {"rightstick", "Right stick press"}, {"leftshoulder", "Left bumper"},
      {"rightshoulder", "Right bumper"}, {"dpup", "D-pad up"}, {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"},
      {"dpright", "D-pad right"}, {"leftx", "Left stick"}, {"lefty", "Left stick"}, {"rightx", "Right stick"},
      {"righty", "Right stick"}, {"lefttrigger", "Left trigger"}}};
  if (!name.empty() && name[0] == '-') name.erase(0, 1);
  if (name.rfind("pad:", 0) == 0) name.erase(0, 4);
  if (name == "righttrigger") return "Right trigger";
  for (auto& [from, to] : names)
    if (name == from) return to;
  return name;
}

void Append(std::string& list, const std::string& item) {
  if (item.empty() || list.find(item) != std::string::npos) return;
  list += (list.empty() ? "" : ", ") + item;
}

// Sorts sources by kind: keys go to one list, everything else to the other. Both lists are added
// to, so several calls can gather into the same strings.
void Split(const std::vector<InputSource>& sources, std::string& keys, std::string& pad) {
  for (const InputSource& s : sources) {
    if (s.kind == InputSource::Kind::Key) Append(keys, KeyWords(s.key));
    else Append(pad, PadWords(s.written));
  }
}

}  // namespace

void ControlsOverlay::Describe(Reflection<ControlsOverlay>& r) {
  r.field("key", &ControlsOverlay::key)
      .field("fontSize", &ControlsOverlay::fontSize)
      .field("color", &ControlsOverlay::color)
      .field("headingColor", &ControlsOverlay::headingColor)
      .field("backgroundColor", &ControlsOverlay::backgroundColor);
}
GW_REGISTER_COMPONENT(ControlsOverlay)

std::vector<ControlsOverlay::Row> ControlsOverlay::Rows(const ControlsMap& map) {
  std::vector<Row> rows;
  // Walks the table rather than the map, so an action the map does not have gets no row.
  for (const Action& a : kActions) {
    Row row{a.words, "", ""};
    if (a.axis) {
      auto it = map.axes.find(a.name);
      if (it == map.axes.end()) continue;
      std::string neg, pos, pad;
      Split(it->second.negative, neg, pad);
      Split(it->second.positive, pos, pad);
      // The same string is passed twice so that these sources land in the controller column
      // whatever their kind.
      Split(it->second.pad, pad, pad);
      // Negative keys come first: "a" and "d" give "A / D". With no keys on either side the cell
      // stays empty instead of showing a lone slash.
      row.keys = neg.empty() && pos.empty() ? "" : neg + " / " + pos;
      row.controller = pad;
    } else {
      auto it = map.buttons.find(a.name);
      if (it == map.buttons.end()) continue;
      Split(it->second, row.keys, row.controller);
    }
    rows.push_back(row);
  }
  return rows;
}

void ControlsOverlay::ReadRows() {
  // The mapping in force when the desktop input runs, else what it would load.
  const DesktopInput* desktop = Engine::Get().GetSubsystem<DesktopInput>();
  rows_ = Rows(desktop ? desktop->controls() : ControlsMap::LoadInstalled());
  // These rows do not come from the controls map. They also mean rows_ is never empty after this
  // call, so Show reads the mapping only once and later changes to it or to key do not alter the
  // list.
  rows_.push_back({"Screenshot", "F9", ""});
  rows_.push_back({"Full screen", "F11", ""});
  rows_.push_back({"This help", KeyWords(key), ""});
}

void ControlsOverlay::Show(bool on) {
  // Without this, a second Show(true) would save the paused scale of 0 as the one to restore, and
  // closing would leave the game frozen.
  if (on == showing_) return;
  showing_ = on;
  // Read when first wanted: most runs never open the list, and a headless one cannot.
  if (on && rows_.empty()) ReadRows();
  // The game stands still while the player reads.
  if (on) {
    scaleBefore_ = Time::timeScale;
    Time::timeScale = 0;
  } else {
    // Restores the scale saved on opening, for example 0.5 in slow motion, and overwrites any
    // value set while the list was open.
    Time::timeScale = scaleBefore_;
  }
}

void ControlsOverlay::Update() {
  if (Input::GetKeyDown(key)) Show(!showing_);
}

// Closing here keeps the game from staying at time scale 0 when the overlay is disabled while
// open. It does nothing if the list is already closed.
void ControlsOverlay::OnDisable() { Show(false); }

void ControlsOverlay::Paint(const UiLayout& layout) {
  if (!showing_) return;
  const ScreenRect& r = layout.rect;
  const float s = layout.scale, pad = 24 * s;
  // Rows shrink together when the window is too short for all of them at the set size.
  const float fit = (r.h - 1.5f * pad) / (static_cast<float>(rows_.size()) + 3.2f);
  // The heading parts take 3.1 lines and the padding 1.5 pads, so 3.2 leaves a little slack. With
  // 22 rows at scale 1 and font size 18, a height of 720 allows 684 / 25.2 = 27.1 and the set 26.1
  // is used; a height of 480 allows 17.6, which shrinks the text to about 12.
  const float line = std::min(fontSize * 1.45f * s, fit), size = line / 1.45f;
  // Drawn first so that the text lies on top of it.
  DrawSprite(r, s, nullptr, backgroundColor);
  TextStyle title{size * 1.5f, true, headingColor, TextAnchor::UpperLeft};
  DrawText({r.x + pad, r.y + pad, r.w - 2 * pad, line * 1.5f}, "Controls - paused", title);
  TextStyle hint{size * 0.9f, false, color, TextAnchor::UpperRight};
  DrawText({r.x + pad, r.y + pad + 6 * s, r.w - 2 * pad, line}, KeyWords(key) + " to go on", hint);
  // Three columns: the action, its keys, its controller buttons.
  const float c0 = r.x + pad, c1 = r.x + r.w * 0.42f, c2 = r.x + r.w * 0.68f;
  // Starts 1.9 lines down to clear the title, whose box is 1.5 lines high.
  float y = r.y + pad + line * 1.9f;
  TextStyle head{size, true, headingColor, TextAnchor::UpperLeft};
  DrawText({c0, y, c1 - c0, line}, "Action", head);
  DrawText({c1, y, c2 - c1, line}, "Keyboard", head);
  DrawText({c2, y, r.x + r.w - pad - c2, line}, "Controller", head);
  y += line * 1.2f;
  TextStyle body{size, false, color, TextAnchor::UpperLeft};
  for (const Row& row : rows_) {
    // A row that would reach into the bottom half pad is left out, along with those after it.
    if (y + line > r.y + r.h - pad * 0.5f) break;
    // The 8 units taken off the width keep a gap before the next column.
    DrawText({c0, y, c1 - c0 - 8 * s, line}, row.action, body);
    DrawText({c1, y, c2 - c1 - 8 * s, line}, row.keys, body);
    DrawText({c2, y, r.x + r.w - pad - c2, line}, row.controller, body);
    y += line;
  }
}

}  // namespace gw
