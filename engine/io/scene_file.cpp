/*
 * Turns scene JSON into objects. Both loaders get a parsed document and hand it to a SceneBuilder
 * made for that one call, while prefabs go to it by name. Text that does not parse is logged and
 * ends the call before the builder touches the scene.
 */
#include "engine/io/scene_file.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/json_file.hpp"
#include "engine/io/scene_builder.hpp"

namespace cb {

bool loadSceneFile(const std::filesystem::path& file, Scene& scene,
                   const std::filesystem::path& contentDir) {
  const JsonFile read = readJsonFile(file);
  if (!read.doc) {
    logError(read.error);
    return false;
  }
  // For content/scenes/town.json, two steps up give content, so prefabs come from content/prefabs.
  const std::filesystem::path content =
      contentDir.empty() ? file.parent_path().parent_path() : contentDir;
  return SceneBuilder(scene, content).buildScene(*read.doc, file.generic_string());
}

bool loadSceneText(std::string_view text, std::string_view fileName, Scene& scene,
                   const std::filesystem::path& contentDir) {
  JsonDoc doc;
  if (!doc.parse(text)) {
    logError(located(fileName, doc.errorLine(), doc.error()));
    return false;
  }
  return SceneBuilder(scene, contentDir).buildScene(doc, std::string(fileName));
}

Object* instantiatePrefab(Scene& scene, std::string_view prefabName, Object* parent,
                          const std::filesystem::path& contentDir) {
  // A null parent passes, as it asks for a new root.
  if (parent && &parent->scene() != &scene) {
    logError("cannot instantiate prefab '", prefabName, "' under '", parent->path(),
             "': it is in another scene");
    return nullptr;
  }
  return SceneBuilder(scene, contentDir).buildPrefab(prefabName, parent);
}

}  // namespace cb
