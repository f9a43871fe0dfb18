#pragma once

#include <functional>
#include <string_view>

namespace cb {

class World;

/// Pictures of the game's own scenes: an Image's sprite may name one as "picture:<name>". The
/// drawing backend makes each once, the first time it is drawn: it asks the maker to build
/// the picture's objects (a camera among them) into a world of its own, draws that world and
/// keeps the result, then shows it cropped to cover the image. Headless, nothing is drawn.
namespace pictures {

inline constexpr std::string_view kPrefix = "picture:";

/// Builds the picture `name` into `scratch`; false (having said why) when it cannot.
using Maker = std::function<bool(std::string_view name, World& scratch)>;

void setMaker(Maker maker);
const Maker& maker();

/// The picture a sprite name names, or empty for a sprite that is no picture.
inline std::string_view nameOf(std::string_view sprite) {
  return sprite.starts_with(kPrefix) ? sprite.substr(kPrefix.size()) : std::string_view();
}

}  // namespace pictures
}  // namespace cb
