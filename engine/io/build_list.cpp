/*
 * Reads the list of scenes in a content directory and connects that directory to a world.
 * loadBuildList() gives the whole list or nothing: the first thing that does not fit is logged
 * with its line, and an empty list comes back. useContent() passes the list on together with a
 * scene builder and a picture maker, each of which keeps its own copy of the path because it is
 * called later.
 */
#include "engine/io/build_list.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/pictures.hpp"
#include "engine/core/world.hpp"
#include "engine/io/json_file.hpp"
#include "engine/io/scene_file.hpp"

namespace cb {

std::vector<SceneEntry> loadBuildList(const std::filesystem::path& contentDir) {
  const std::filesystem::path file = contentDir / "build.json";
  const JsonFile read = readJsonFile(file);
  if (!read.doc) {
    logError(read.error);
    return {};
  }
  const auto refuse = [&](JsonValue at, std::string_view message) {
    logError(located(file.generic_string(), at.line(), message));
    return std::vector<SceneEntry>{};
  };
  const JsonValue root = read.doc->root();
  const JsonValue scenes = root.find("scenes");
  // A root that is no object fails here too, since find() then gives a value that is not an array.
  if (!scenes.isArray() || root.size() != 1)
    return refuse(root, "a build list is {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
  std::vector<SceneEntry> entries;
  for (JsonValue j : scenes) {
    if (!j.isObject()) return refuse(j, "scenes: each is {\"name\": ..., \"file\": ...}");
    SceneEntry entry;
    for (JsonValue v : j) {
      const std::string key(v.key());
      if (key != "name" && key != "file") return refuse(v, "scenes: unknown key '" + key + "'");
      // string() is empty for anything that is not a string, so this refuses a number as well as
      // "".
      if (v.string().empty()) return refuse(v, "scenes: " + key + ": expected a non-empty string");
      (key == "name" ? entry.name : entry.file) = v.string();
    }
    if (entry.name.empty() || entry.file.empty())
      return refuse(j, "scenes: each needs a \"name\" and a \"file\"");
    // Only names have to differ; two scenes may use the same file.
    if (std::ranges::any_of(entries, [&](const SceneEntry& e) { return e.name == entry.name; }))
      return refuse(j, "scenes: '" + entry.name + "' is listed twice");
    entries.push_back(std::move(entry));
  }
  return entries;
}

SceneManager::Builder sceneFileBuilder(std::filesystem::path contentDir) {
  return [content = std::move(contentDir)](const SceneEntry& entry, Scene& scene) {
    return loadSceneFile(content / entry.file, scene, content);
  };
}

bool useContent(World& world, const std::filesystem::path& contentDir) {
  world.scenes().setBuildList(loadBuildList(contentDir));
  world.scenes().setBuilder(sceneFileBuilder(contentDir));
  pictures::setMaker([contentDir](std::string_view name, World& scratch) {
    return instantiatePrefab(scratch.scene(), name, nullptr, contentDir) != nullptr;
  });
  // False for a damaged list and for a valid one without scenes alike.
  return !world.scenes().buildList().empty();
}

}  // namespace cb
