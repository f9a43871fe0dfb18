#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.hpp"

namespace cb {

/// Splits a line into words at blanks; "quoted text" is one word; '#' outside quotes starts a
/// comment. Sets `problem` for an unclosed quote.
std::vector<std::string> splitWords(std::string_view line, std::string& problem);

/// Key names as scripts write them: Left, Right, Up, Down, W, A, S, D, Space, N, P, R, H, E,
/// Enter, Escape (also Back), F1, F12.
std::optional<Key> keyByName(std::string_view name);

}  // namespace cb
