#pragma once
// The script interface: a line-based file of timed commands that drives the game from outside
// (tests, the autopilot's checks, reviewers). Times are seconds of the real-time clock, which in a
// headless run is the frame clock, so a script replays the same way every time.
//
//   # comment
//   at 2.5 press Throttle          virtual button held
//   at 4 release Throttle
//   axis Vertical1 0.8             virtual axis, -1..1
//   key F9                         key down for one frame
//   click /Canvas/PausePanel/Resume
//   call GameMangere.Pause_function
//   call GameMangere.RateGame yes  an operation with its argument, as a button bound to it would
//   dump GameMangere               declared fields of the live instance, as one JSON line
//   dump object /Some/Path | dump time | dump prefs | dump scene | dump memory
//   pref set KEY VALUE
//   quit
//
// A line without "at" runs at the time of the line before it. Every dump and every error is one
// JSON line on stdout; an error names what was unknown and the run goes on.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gw {

struct ScriptCommand {
  double at = 0;
  int line = 0;
  std::vector<std::string> words;
  std::string argument;  // the rest of the line after the command's fixed words
};

class ScriptRunner : public Subsystem {
 public:
  // Unparseable lines are reported through `errors` (one message per line) and left out.
  static std::vector<ScriptCommand> Parse(const std::string& text, std::vector<std::string>* errors);
  static bool ReadFile(const std::string& file, std::string* text, std::string* error);

  ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out);
  void BeginFrame() override;
  bool finished() const { return next_ >= commands_.size(); }

  // Clicking goes through the UI; the app installs it when there is one.
  using ClickHandler = std::function<bool(const std::string& path, std::string* error)>;
  static void SetClickHandler(ClickHandler handler);

  // Runs one command now (also used by tests).
  void Run(const ScriptCommand& c);

 private:
  void Emit(const json& j);
  void Fail(const ScriptCommand& c, const std::string& message);
  void Dump(const ScriptCommand& c);
  void Call(const ScriptCommand& c);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::ostream& out_;
};

// The live component of a type: an active, enabled one first, else any that is not a template.
Behaviour* FindLiveInstance(const std::string& typeName);
json DumpObject(GameObject* go);

}  // namespace gw
