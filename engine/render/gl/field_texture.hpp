#pragma once

#include <epoxy/gl.h>

namespace cb::gl {

/// A single-channel texture for distance fields, every texel 0 (far outside) until a field is
/// put in; smoothly filtered, clamped at the edges.
GLuint makeFieldTexture(int width, int height);

/// Puts a field of `width` × `height` texels, rows top first, at (`x`, `y`) of `texture`.
void putField(GLuint texture, int x, int y, int width, int height, const unsigned char* texels);

}  // namespace cb::gl
