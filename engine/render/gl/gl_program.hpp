#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace cb::gl {

/// What every shader starts with. The bodies keep to what GLSL ES 3.00 also accepts, so the
/// same sources serve a `#version 300 es` header on phones.
inline constexpr std::string_view kDesktopHeader = "#version 330 core\n";
inline constexpr std::string_view kEsHeader = "#version 300 es\n";
inline constexpr std::string_view kPrecision =
    "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
    "precision highp usampler2D;\n";

/// Linear filtering with clamped edges, for the texture bound to GL_TEXTURE_2D.
inline void filterSmoothAndClamp() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

/// A linked shader program. On a compile or link failure it logs the driver's message once
/// and stays empty; drawing with an empty program draws nothing.
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool build(std::string_view name, std::string_view vertex, std::string_view fragment,
             std::string_view header = kDesktopHeader);
  explicit operator bool() const { return id_ != 0; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
};

}  // namespace cb::gl
