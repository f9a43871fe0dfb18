#include "engine/render/gl/field_texture.hpp"

#include "engine/core/parallel.hpp"
#include "engine/render/gl/gl_program.hpp"

namespace cb::gl {

GLuint makeFieldTexture(int width, int height) {
  // Zeros given, not left to the driver: filtering reads the gaps between fields.
  const std::vector<unsigned char> zeros(static_cast<std::size_t>(width) * height, 0);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  filterSmoothAndClamp();
  return texture;
}

void putField(GLuint texture, int x, int y, int width, int height, const unsigned char* texels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, texels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void FieldsInMaking::start(std::size_t count, Make make) {
  if (count == 0) return;
  making_ = std::async(std::launch::async, [count, make = std::move(make)] {
    std::vector<Texels> fields(count);
    parallelFor(count, [&](std::size_t i) { fields[i] = make(i); });
    return fields;
  });
}

std::vector<FieldsInMaking::Texels> FieldsInMaking::take() {
  return making_.valid() ? making_.get() : std::vector<Texels>{};
}

}  // namespace cb::gl
