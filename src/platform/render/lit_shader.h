#pragma once
// A lit shader compiled once for each light set-up it meets (how many lights of each kind, with
// or without the shadow), so its per-pixel loops have fixed lengths: the software renderer runs
// a loop of unknown length at the cost of the longest.
#include <map>
#include <memory>
#include <string>

#include "platform/render/frame_lights.h"
#include "platform/render/shader_program.h"

namespace gw {

class LitShader {
 public:
  // Sources without their #version line. `firstDefines` picks the variant compiled at once, so
  // that a broken shader fails at start.
  LitShader(std::string vertexSource, std::string fragmentSource, const std::string& firstDefines = "");

  // The variant for these lights (and any further #defines), in use with the lights' uniforms set.
  ShaderProgram& Use(const FrameLights& lights, const std::string& moreDefines = "");

 private:
  std::string vertex_, fragment_;
  std::map<std::string, std::unique_ptr<ShaderProgram>> variants_;
};

}  // namespace gw
