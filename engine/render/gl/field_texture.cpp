/*
 * Makes one-byte-per-texel textures for distance fields and writes single fields into them. Both
 * GL functions leave the texture bound to GL_TEXTURE_2D, so a caller that wants it unbound does
 * that itself.
 */
#include "engine/render/gl/field_texture.hpp"

#include <algorithm>

#include "engine/render/gl/gl_program.hpp"

namespace cb::gl {

GLuint makeFieldTexture(int width, int height, bool cleared) {
  // Zeros given, not left to the driver, where filtering reads between fields.
  const std::vector<unsigned char> zeros(cleared ? static_cast<std::size_t>(width) * height : 0);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows come without padding; at GL's default alignment of 4, a row 5 texels wide would be read
  // as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
               cleared ? zeros.data() : nullptr);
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

std::vector<unsigned char> withBorder(const std::vector<unsigned char>& texels, int width,
                                      int height) {
  const auto row = static_cast<std::size_t>(width);
  // Starts all zero, so copying the inner rows leaves the ring. With width 3 a bordered row is 5
  // long, and the first source row lands at index 1 * 5 + 1 = 6.
  std::vector<unsigned char> bordered((row + 2) * static_cast<std::size_t>(height + 2), 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
    std::copy_n(texels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                bordered.begin() + static_cast<std::ptrdiff_t>((y + 1) * (row + 2) + 1));
  return bordered;
}

}  // namespace cb::gl
