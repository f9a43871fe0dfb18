#pragma once

#include <cstdlib>

namespace cbtest {

/// A size of a long test's run: `fast` in the normal run, or what the variable `name` asks for
/// (the long runs of ctest --preset torture set it).
inline double runSize(const char* name, double fast) {
  const char* asked = std::getenv(name);
  return asked ? std::atof(asked) : fast;
}

}  // namespace cbtest
