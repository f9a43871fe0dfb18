#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <functional>
#include <future>
#include <vector>

#include "engine/core/parallel.hpp"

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

/// Distance fields asked for one at a time and made in batches on every core while the caller
/// goes on drawing: a new screen asks for many at once, each slow to make and needing no other.
/// `make(item)` gives an item's texels; it runs on other threads, so what it reads must outlive
/// this (declare it last among its owner's members).
template <class Item>
class FieldsInMaking {
 public:
  using Texels = std::vector<unsigned char>;
  using Make = std::function<Texels(const Item&)>;

  explicit FieldsInMaking(Make make) : make_(std::move(make)) {}

  void ask(const Item& item) { wanted_.push_back(item); }
  /// Starts making what was asked for since the last batch, unless a batch is in making.
  void start();
  /// Hands every field asked for to `put(item, texels)`, once made: the batch in making, then
  /// those asked for meanwhile. False when nothing was asked for.
  template <class Put>
  bool finish(Put&& put);

 private:
  Make make_;
  std::vector<Item> wanted_;
  std::vector<Item> inMaking_;  // read by the threads of making_ until it is taken
  std::future<std::vector<Texels>> making_;
};

template <class Item>
void FieldsInMaking<Item>::start() {
  if (!inMaking_.empty() || wanted_.empty()) return;
  inMaking_.swap(wanted_);
  making_ = std::async(std::launch::async, [this] {
    std::vector<Texels> fields(inMaking_.size());
    parallelFor(inMaking_.size(), [&](std::size_t i) { fields[i] = make_(inMaking_[i]); });
    return fields;
  });
}

template <class Item>
template <class Put>
bool FieldsInMaking<Item>::finish(Put&& put) {
  if (inMaking_.empty() && wanted_.empty()) return false;
  while (!inMaking_.empty() || !wanted_.empty()) {
    start();
    const std::vector<Texels> fields = making_.get();
    for (std::size_t i = 0; i < inMaking_.size(); ++i) put(inMaking_[i], fields[i]);
    inMaking_.clear();
  }
  return true;
}

}  // namespace cb::gl
