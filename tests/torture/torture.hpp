#pragma once

// What the torture tests share: how long their runs are, and every scene of the build.

#include <cctype>
#include <string>
#include <vector>

#include "engine/io/build_list.hpp"
#include "run_size.hpp"
#include "scene_test.hpp"

namespace cbtest {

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
