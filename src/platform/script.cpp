/*
 * Drives the program from a text script and answers with one JSON object per line. Parse turns the
 * text into timed commands, BeginFrame runs those that are due, and Run hands each to input,
 * prefs, the click handler, an operation of a live component, or a dump. A command that fails is
 * reported through Fail with its line number, and the script goes on.
 */
#include "platform/script.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include <unistd.h>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"

namespace gw {

namespace {
// A static inside a function exists from its first use, so setting the handler does not depend on
// the initialisation order of other files. An empty handler means there is nothing to click.
ScriptRunner::ClickHandler& Clicker() {
  static ScriptRunner::ClickHandler h;
  return h;
}

std::string Lower(std::string s) {
  // Taken as unsigned char because tolower is undefined for negative values, which plain char can
  // give for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// How many fixed words each command has before its free argument.
int FixedWords(const std::string& verb, const std::vector<std::string>& w) {
  (void)w;
  // In "pref set KEY 5" three words are fixed and "5" is the argument; in "call Gate.Open big
  // door" two are, and "big door" is the argument.
  if (verb == "pref") return 3;
  if (verb == "axis") return 3;
  return 2;
}

// Looks at the object itself and then each ancestor, so a component at any depth below either
// holder is left out by FindLiveInstance.
bool UnderTemplateHolder(const GameObject* go) {
  for (const Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject()->name == "__prefabs" || t->gameObject()->name == "__loading") return true;
  return false;
}

// The process's resident memory, from the kernel's own count of its pages.
long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  // The first number is the total size and is read only to reach the second, the resident pages.
  // If the file can't be opened both stay 0, and so does the result.
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}
}  // namespace

void ScriptRunner::SetClickHandler(ClickHandler handler) { Clicker() = std::move(handler); }

// Both pointers must be valid, unlike the optional error list of Parse. An empty file succeeds
// with empty text.
bool ScriptRunner::ReadFile(const std::string& file, std::string* text, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = file + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  *text = ss.str();
  return true;
}

// A bad line is reported and dropped while the rest is still parsed, so the caller has to look at
// errors to know whether the whole script was understood.
std::vector<ScriptCommand> ScriptRunner::Parse(const std::string& text, std::vector<std::string>* errors) {
  static const std::vector<std::string> verbs = {"press", "release", "axis", "key",  "keydown", "keyup",
                                                 "click", "call",    "dump", "pref", "quit"};
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Carried from line to line: after "at 2 press Fire", a plain "release Fire" also gets time 2.
  double at = 0;
  while (std::getline(in, line)) {
    ++number;
    // Only a line that starts with # is a comment; a # further on belongs to the command or its
    // argument.
    if (auto hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(" \t") == hash) continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      if (errors) errors->push_back("line " + std::to_string(number) + ": " + why);
    };
    if (w[0] == "at") {
      if (w.size() < 3) {
        bad("\"at\" needs a time and a command");
        continue;
      }
      try {
        size_t used = 0;
        at = std::stod(w[1], &used);
        // stod stops at the first character it can't use, so "2s" would pass as 2 without the
        // length check.
        if (used != w[1].size() || at < 0) throw std::invalid_argument(w[1]);
      } catch (const std::exception&) {
        bad("bad time '" + w[1] + "'");
        continue;
      }
      w.erase(w.begin(), w.begin() + 2);
    }
    if (std::find(verbs.begin(), verbs.end(), w[0]) == verbs.end()) {
      bad("unknown command '" + w[0] + "'");
      continue;
    }
    ScriptCommand c;
    c.at = at;
    c.line = number;
    // A command may be short of words here; Run checks the count and answers with the usage. The
    // verb itself is present in each command, which Run relies on.
    size_t fixed = std::min<size_t>(FixedWords(w[0], w), w.size());
    c.words.assign(w.begin(), w.begin() + fixed);
    // The argument keeps its own spacing: everything after the fixed words.
    std::string rest = line.substr(line.find(w[0]));
    // For "call Gate.Open big  door" the first pass leaves "Gate.Open big  door" and the second
    // "big  door", with both inner spaces kept. When nothing is left the search gives npos, and
    // erase clears the rest.
    for (size_t i = 0; i < fixed; ++i) {
      rest = rest.substr(rest.find(c.words[i]) + c.words[i].size());
      rest.erase(0, rest.find_first_not_of(" \t"));
    }
    // Lines ending in \r\n still carry the \r, which would otherwise count as an argument or spoil
    // the number of a pref.
    if (rest.find_first_not_of(" \t\r") == std::string::npos) rest.clear();
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
    c.argument = rest;
    out.push_back(std::move(c));
  }
  return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out)
    : commands_(std::move(commands)), out_(out) {}

// Commands run in file order, not sorted by time: one at 1 written after one at 3 waits until 3.
// Several can run in one frame, and the tiny margin absorbs rounding in the clock.
void ScriptRunner::BeginFrame() {
  while (next_ < commands_.size() && commands_[next_].at <= Time::realtimeSinceStartup + 1e-9) Run(commands_[next_++]);
}

// A script is any text, not checked as UTF-8: bytes that are not are shown replaced, not thrown on.
void ScriptRunner::Emit(const json& j) {
  // The -1 keeps each object on a single line, and endl flushes, so a program reading the output
  // gets each answer at once.
  out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
  Emit(json{{"error", message}, {"line", c.line}});
}

void ScriptRunner::Run(const ScriptCommand& c) {
  const std::string& verb = c.words[0];
  // The count includes the verb, so need(2, ...) asks for one word after it.
  auto need = [&](size_t n, const char* usage) {
    if (c.words.size() >= n) return true;
    Fail(c, std::string("usage: ") + usage);
    return false;
  };
  if (verb == "press" || verb == "release") {
    if (need(2, "press|release BUTTON")) Input::SetButton(c.words[1], verb == "press");
  } else if (verb == "axis") {
    if (!need(3, "axis NAME VALUE")) return;
    try {
      Input::SetAxis(c.words[1], std::stof(c.words[2]));
    } catch (const std::exception&) {
      Fail(c, "bad axis value '" + c.words[2] + "'");
    }
  } else if (verb == "key") {
    // Key names are lowered, so "Space" and "space" are the same key; button and axis names go
    // through as written.
    if (need(2, "key NAME")) Input::TapKey(Lower(c.words[1]));
  } else if (verb == "keydown" || verb == "keyup") {
    if (need(2, "keydown|keyup NAME")) Input::SetKey(Lower(c.words[1]), verb == "keydown");
  } else if (verb == "click") {
    if (!need(2, "click /Path/To/Button")) return;
    std::string error;
    if (!Clicker()) Fail(c, "no user interface to click " + c.words[1]);
    else if (!Clicker()(c.words[1], &error)) Fail(c, error);
  } else if (verb == "call") {
    Call(c);
  } else if (verb == "dump") {
    Dump(c);
  } else if (verb == "pref") {
    if (c.words.size() < 3 || c.words[1] != "set" || c.argument.empty()) {
      Fail(c, "usage: pref set KEY VALUE");
      return;
    }
    try {
      size_t used = 0;
      long v = std::stol(c.argument, &used);
      // "12x" uses two of three characters and is refused. The range test keeps the cast to int
      // from cutting a larger long, and the throw lands in the same handler as stol's own errors.
      if (used != c.argument.size() || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range(c.argument);
      Prefs::SetInt(c.words[2], static_cast<int>(v));
    } catch (const std::exception&) {
      Fail(c, "a stored value is a whole number, got '" + c.argument + "'");
    }
  } else if (verb == "quit") {
    Engine::Get().RequestQuit();
  }
}

// Resolves class, operation and live component in that order, so the message names the first part
// that is missing.
void ScriptRunner::Call(const ScriptCommand& c) {
  if (c.words.size() < 2 || c.words[1].find('.') == std::string::npos) {
    Fail(c, "usage: call Class.Operation [argument]");
    return;
  }
  // Splits at the first dot: "Gate.Open" gives class "Gate" and operation "Open".
  std::string typeName = c.words[1].substr(0, c.words[1].find('.'));
  std::string op = c.words[1].substr(c.words[1].find('.') + 1);
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return Fail(c, "unknown class '" + typeName + "'");
  const MethodEntry* m = type->FindMethod(op);
  if (!m) return Fail(c, "class " + typeName + " has no operation '" + op + "'");
  Behaviour* target = FindLiveInstance(typeName);
  if (!target) return Fail(c, "no live " + typeName + " in the scene");
  try {
    // The argument is passed as a JSON string even if it looks like a number, and as null when
    // absent. Only a LoadError becomes an error line; other exceptions leave Run.
    m->invoke(*target, c.argument.empty() ? json() : json(c.argument));
  } catch (const LoadError& e) {
    Fail(c, typeName + "." + op + ": " + e.what());
  }
}

void ScriptRunner::Dump(const ScriptCommand& c) {
  if (c.words.size() < 2) return Fail(c, "usage: dump Class | object PATH | time | prefs | scene | memory");
  // The fixed words are tried first; anything else is taken as a class name.
  const std::string& what = c.words[1];
  if (what == "time") {
    Emit(json{{"dump", "time"},
              {"timeScale", Time::timeScale},
              {"time", Time::time},
              {"realtimeSinceStartup", Time::realtimeSinceStartup},
              {"frameCount", Time::frameCount}});
  } else if (what == "prefs") {
    Emit(json{{"dump", "prefs"}, {"prefs", Prefs::All()}});
  } else if (what == "scene") {
    auto& sm = Engine::Get().scenes();
    Emit(json{{"dump", "scene"},
              {"name", sm.activeSceneName()},
              {"buildIndex", sm.activeSceneBuildIndex()},
              {"loads", sm.scenesLoaded()}});
  } else if (what == "memory") {
    Emit(json{{"dump", "memory"}, {"residentBytes", ResidentBytes()}, {"objects", Engine::Get().objects().size()}});
  } else if (what == "object") {
    if (c.argument.empty()) return Fail(c, "usage: dump object /Path");
    // Uses the argument rather than the second word, so a path may contain spaces.
    GameObject* go = GameObject::Find(c.argument);
    if (!go) return Fail(c, "unknown object '" + c.argument + "'");
    Emit(DumpObject(go));
  } else {
    const TypeInfo* type = TypeRegistry::Find(what);
    if (!type) return Fail(c, "unknown class '" + what + "'");
    Behaviour* b = FindLiveInstance(what);
    if (!b) return Fail(c, "no live " + what + " in the scene");
    Emit(json{{"dump", what}, {"object", b->gameObject()->path()}, {"fields", type->Dump(*b)}});
  }
}

// Returns the first active and enabled component, else the first inactive one, so a switched-off
// object can still be called or dumped. Null means there is none outside the holders.
Behaviour* FindLiveInstance(const std::string& typeName) {
  Behaviour* fallback = nullptr;
  for (Behaviour* b : Engine::Get().FindComponents(typeName)) {
    if (UnderTemplateHolder(b->gameObject())) continue;
    if (b->isActiveAndEnabled()) return b;
    if (!fallback) fallback = b;
  }
  return fallback;
}

json DumpObject(GameObject* go) {
  // Made an array from the start, so an object without components shows [] and not null. Destroyed
  // components that are still attached are left out.
  json comps = json::array();
  for (auto& c : go->components())
    if (!c->destroyed()) comps.push_back(c->type().name);
  const Transform& t = go->transform();
  auto v3 = [](const Vector3& v) { return json::array({v.x, v.y, v.z}); };
  return json{{"dump", "object"},
              {"path", go->path()},
              {"name", go->name},
              {"tag", go->tag()},
              {"layer", go->layer},
              {"activeSelf", go->activeSelf()},
              {"active", go->activeInHierarchy()},
              {"position", v3(t.position())},
              {"rotation", v3(t.eulerAngles())},
              {"localPosition", v3(t.localPosition)},
              {"localEulerAngles", v3(t.localEulerAngles())},
              {"localScale", v3(t.localScale)},
              {"children", t.childCount()},
              {"components", comps}};
}

}  // namespace gw
