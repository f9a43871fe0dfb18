#pragma once

// What the torture tests share: how long their runs are, and every scene of the build.

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/build_list.hpp"
#include "scene_test.hpp"

namespace cbtest {

/// A size of a torture run: `fast` in the normal run, or what the variable `name` asks for
/// (the long runs of ctest --preset torture set it).
inline double runSize(const char* name, double fast) {
  const char* asked = std::getenv(name);
  return asked ? std::atof(asked) : fast;
}

inline std::vector<std::string> buildSceneNames() {
  std::vector<std::string> names;
  for (const cb::SceneEntry& e : cb::loadBuildList(kContent)) names.push_back(e.name);
  return names;
}

/// A test name made of a scene's name: letters and digits kept, anything else an underscore.
inline std::string testName(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

}  // namespace cbtest
