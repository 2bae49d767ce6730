#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/math.h"

namespace gw {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Location(const char* name);

  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, const Vector2& v) { glUniform2fv(Location(name), 1, &v.x); }
  void Set(const char* name, const Vector3& v) { glUniform3fv(Location(name), 1, &v.x); }
  void Set(const char* name, const Color& v) { glUniform4fv(Location(name), 1, &v.x); }
  void Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace gw
