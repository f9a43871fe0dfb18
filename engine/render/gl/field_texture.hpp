#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <functional>
#include <future>
#include <vector>

namespace cb::gl {

/// A single-channel texture for distance fields, smoothly filtered, clamped at the edges.
/// `cleared`: every texel 0 (far outside) until a field is put in, for fields that touch; else
/// only what is put in is defined, for fields put with their borders (withBorder).
GLuint makeFieldTexture(int width, int height, bool cleared);

/// Puts a field of `width` × `height` texels, rows top first, at (`x`, `y`) of `texture`.
void putField(GLuint texture, int x, int y, int width, int height, const unsigned char* texels);

/// The field of `width` × `height` texels with a ring of 0 round it, (width + 2) × (height + 2):
/// filtering at a field's edge reads the texel beyond it.
std::vector<unsigned char> withBorder(const std::vector<unsigned char>& texels, int width,
                                      int height);

/// Distance fields made on every core while the caller goes on drawing: a new screen asks
/// for many at once, each slow to make and needing no other.
class FieldsInMaking {
 public:
  using Texels = std::vector<unsigned char>;
  using Make = std::function<Texels(std::size_t)>;

  /// Starts making `make(i)` for every i below `count`; those started before must have been
  /// taken.
  void start(std::size_t count, Make make);
  /// Waits for the fields started last and hands them over by i; none if none were started.
  std::vector<Texels> take();

 private:
  std::future<std::vector<Texels>> making_;
};

}  // namespace cb::gl
