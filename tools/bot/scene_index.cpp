/*
 * Gathers behaviours by class on demand: a lookup first checks the scene for change, which empties
 * the lists, then searches it only for a class not yet listed.
 */
#include "tools/bot/scene_index.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace bot {

void SceneIndex::checkScene() {
  const cb::Scene& scene = world_.scene();
  const long frame = world_.time().frameCount();
  // Components are counted only once a frame: the bot adds none between frames.
  if (&scene == scene_ && scene.objectCount() == objects_ && frame == checkedFrame_) return;
  std::size_t components = 0;
  scene.forEachObject([&](const cb::Object& o) { components += o.components().size(); });
  checkedFrame_ = frame;
  if (&scene == scene_ && scene.objectCount() == objects_ && components == components_) return;
  scene_ = &scene;
  objects_ = scene.objectCount();
  components_ = components;
  byClass_.clear();
}

// The reference stays good while other classes are added, but not past a call that finds the scene
// changed and clears the map.
const std::vector<cb::Behaviour*>& SceneIndex::of(std::type_index type, Is is) {
  checkScene();
  auto [it, added] = byClass_.try_emplace(type);
  if (added)
    world_.scene().forEachObject([&](const cb::Object& o) {
      for (const auto& c : o.components())
        if (is(*c)) it->second.push_back(c.get());
    });
  return it->second;
}

}  // namespace bot
