#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace cb::gl {

/// Replaces the contents of `buffer`, left bound as the array buffer, with `bytes` of `data`;
/// its storage, `capacity` bytes, is made twice as large as asked whenever they do not fit, so
/// a frame that needs no more than the frames before it makes none.
void streamArrayBuffer(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

}  // namespace cb::gl
