/*
 * Builds shader variants on demand, keyed by the text of their #defines: equal light set-ups share
 * one program, and meeting a set-up again compiles nothing.
 */
#include "platform/render/lit_shader.h"

namespace gw {

LitShader::LitShader(std::string vertexSource, std::string fragmentSource, const std::string& firstDefines)
    : vertex_(std::move(vertexSource)), fragment_(std::move(fragmentSource)) {
  // The common set-up: one sun with its shadow.
  FrameLights sun;
  sun.directions.emplace_back(0, -1, 0);
  sun.colors.emplace_back(1);
  sun.shadowed = true;
  Use(sun, firstDefines);
}

ShaderProgram& LitShader::Use(const FrameLights& lights, const std::string& moreDefines) {
  std::string defines = lights.Defines() + moreDefines;
  auto& program = variants_[defines];
  if (!program) {
    // GLSL wants #version before anything else, so the defines go between it and the source.
    std::string head = "#version 330 core\n" + defines;
    program = std::make_unique<ShaderProgram>((head + vertex_).c_str(), (head + fragment_).c_str());
  }
  program->Use();
  lights.Apply(*program);
  return *program;
}

}  // namespace gw
