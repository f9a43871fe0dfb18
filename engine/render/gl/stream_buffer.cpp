/*
 * Grows the buffer only when needed: at capacity 100, 150 bytes allocate 300, later writes up to
 * 300 reuse it, and zero bytes just bind.
 */
#include "engine/render/gl/stream_buffer.hpp"

namespace cb::gl {

void streamArrayBuffer(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace cb::gl
