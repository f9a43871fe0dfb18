#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/scene_manager.hpp"

namespace cb {

class World;

/// The scenes of `contentDir`/build.json, {"scenes": [{"name": ..., "file": ...}, ...]}, in
/// build order. A damaged list gets one error line and reads as empty.
std::vector<SceneEntry> loadBuildList(const std::filesystem::path& contentDir);

/// Builds each scene from its file, `contentDir`/<entry.file>.
SceneManager::Builder sceneFileBuilder(std::filesystem::path contentDir);

/// Gives the world the build list of `contentDir` and builds its scenes from their files; the
/// pictures widgets name ("picture:<prefab>") are drawn from its prefabs. Returns whether the
/// list has any scene.
bool useContent(World& world, const std::filesystem::path& contentDir);

}  // namespace cb
