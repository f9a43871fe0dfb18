#pragma once

#include <string>
#include <variant>

namespace cb {

/// The one argument of an operation reached by name: none, or an int, float, bool or string.
using Arg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace cb
