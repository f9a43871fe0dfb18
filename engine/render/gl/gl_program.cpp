/*
 * Compiles a vertex and a fragment shader and links them into a program. Program owns the GL name,
 * which stays 0 unless both stages compile and the link succeeds; failures are logged with the
 * driver's text. Building and destroying both need the GL context to be current.
 */
#include "engine/render/gl/gl_program.hpp"

#include <vector>

#include "engine/core/log.hpp"

namespace cb::gl {

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero. At least one byte is kept, so an empty log still
  // reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(std::string_view name, GLenum stage, std::string_view header,
               std::string_view body) {
  // The header goes first because GLSL wants `#version` before any other statement.
  const std::string source = std::string(header) + std::string(kPrecision) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    logError("shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             ") does not compile: ", infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                    std::string_view header) {
  // The old program goes before the new one is tried, so a failed rebuild leaves this empty, not
  // on the earlier shaders.
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  const GLuint vs = compile(name, GL_VERTEX_SHADER, header, vertex);
  // Compiled even when the vertex stage failed, so the errors of both show in one run.
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, header, fragment);
  if (vs && fs) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok)
      id_ = program;
    else {
      logError("shader '", name, "' does not link: ", infoLog(program, true));
      glDeleteProgram(program);
    }
  }
  // GL keeps a deleted shader alive while it is attached, so a linked program is unaffected and
  // its shaders go with it.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return id_ != 0;
}

}  // namespace cb::gl
