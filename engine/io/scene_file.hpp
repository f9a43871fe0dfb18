#pragma once

// Scene files: content/scenes/<name>.json, {"objects": [OBJECT, ...]}, and prefabs:
// content/prefabs/<name>.json, {"object": OBJECT}. An object is
//   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//    "components": [{"type": "ClassName", "enabled": true, "<field>": value, ...}],
//    "children": [OBJECT, ...]}
// or a prefab instance
//   {"prefab": "crate", any of the above to set on the instance root,
//    "components" and "children" to add to it,
//    "overrides": {"<path in the instance, \"\" for its root>":
//                    {"active", "tag", "name", ..., "components": {"ClassName": {...}}}}}
// Fields naming objects hold paths:
//   "Canvas/Pause/Resume"  from a scene root;
//   "./Wheels/FL"          from the nearest prefab instance root ("./" alone is that root);
//                          whatever is written on an instance (its additions and overrides)
//                          has that instance as "./";
//   "%Resume", "%Pause/Resume"  from the one object of that name among the objects of the file
//                          it is written in: the prefab instance of a prefab file, the whole
//                          scene for a scene file (overrides included);
//   "../", "../../Score"   from the object that holds the field, one parent per "../".
// A click-list entry is {"target": path, "op": name, "component": class?, "arg": value?}: the
// class may be left out when exactly one component of the target has the operation, and a
// component answers to the name of its class or of a registered base class. A choice field
// takes only the names its class lists.
//
// A file that does not fit is refused whole with one error line "file:line: object path:
// Class.field: reason"; the scene is then left as it was.

#include <filesystem>
#include <string_view>

namespace cb {

class Object;
class Scene;

/// Builds a scene file into `scene`. Prefabs are read from `contentDir`/prefabs; by default
/// that is the folder above the scene file's own folder.
bool loadSceneFile(const std::filesystem::path& file, Scene& scene,
                   const std::filesystem::path& contentDir = {});

/// The same from text in memory; `fileName` is what error lines call it.
bool loadSceneText(std::string_view text, std::string_view fileName, Scene& scene,
                   const std::filesystem::path& contentDir);

/// One instance of `contentDir`/prefabs/<prefabName>.json under `parent` (null: a new root).
/// In a live scene the instance's behaviours are created once all its fields are set, if its
/// root is active. Returns null (after one error line) for a prefab that does not fit.
Object* instantiatePrefab(Scene& scene, std::string_view prefabName, Object* parent,
                          const std::filesystem::path& contentDir);

}  // namespace cb
