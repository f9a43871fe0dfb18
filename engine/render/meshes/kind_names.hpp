#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace cb {

/// The enum value whose index in `names` is `name`, or nothing: for the enums that scene
/// files name (meshes, textures, sprites), whose values count up from 0 in table order.
template <class Kind, std::size_t N>
std::optional<Kind> kindFromName(const std::array<std::string_view, N>& names,
                                 std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Kind>(i);
  return std::nullopt;
}

/// The name of `kind` in `names`; "?" for a value past the table.
template <class Kind, std::size_t N>
std::string_view nameOfKind(const std::array<std::string_view, N>& names, Kind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < N ? names[i] : std::string_view{"?"};
}

}  // namespace cb
