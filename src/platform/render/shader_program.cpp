/*
 * Builds a GLSL program from two sources and remembers where its uniforms are. Each failure throws
 * after deleting the objects made so far. The Set overloads write to the program in use, so Use
 * has to come first.
 */
#include "platform/render/shader_program.h"

#include <stdexcept>
#include <vector>

namespace gw {

namespace {
GLuint Compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the text terminated even when the driver reports a log length of 0.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader: " + text.data());
  }
  return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked here; OpenGL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetProgramInfoLog(program_, sizeof text, nullptr, text);
    // A constructor that throws never reaches the destructor, so the program is deleted here.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader link: ") + text);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

// A name the program lacks is cached as -1, which the glUniform calls silently ignore.
GLint ShaderProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace gw
