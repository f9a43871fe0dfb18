#include "engine/ui/sprites.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"

namespace cb {

namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(FrameShape::Count)> kFrames = {
    "", "rounded", "panel", "button", "pill", "round_button", "circle", "ring", "glow"};

template <class Entries>
auto byName(Entries& entries, std::string_view name) {
  return std::lower_bound(entries.begin(), entries.end(), name,
                          [](const auto& e, std::string_view n) { return e.first < n; });
}

}  // namespace

std::optional<FrameShape> frameShapeFromName(std::string_view name) {
  const auto at = std::find(kFrames.begin(), kFrames.end(), name);
  if (at == kFrames.end()) return std::nullopt;
  return static_cast<FrameShape>(at - kFrames.begin());
}

std::string_view frameShapeName(FrameShape shape) {
  const auto i = static_cast<std::size_t>(shape);
  return i < kFrames.size() ? kFrames[i] : std::string_view("?");
}

SpriteCatalogue& SpriteCatalogue::instance() {
  static SpriteCatalogue catalogue;
  return catalogue;
}

void SpriteCatalogue::add(std::string_view name, Sprite sprite) {
  const auto at = byName(entries_, name);
  if (frameShapeFromName(name) || (at != entries_.end() && at->first == name)) {
    logError("sprite '", name, "' is defined twice; the second is left out");
    return;
  }
  entries_.insert(at, {std::string(name), std::move(sprite)});
}

const Sprite* SpriteCatalogue::find(std::string_view name) const {
  const auto at = byName(entries_, name);
  return at != entries_.end() && at->first == name ? &at->second : nullptr;
}

bool isSpriteName(std::string_view name) {
  return frameShapeFromName(name) || SpriteCatalogue::instance().find(name);
}

}  // namespace cb
