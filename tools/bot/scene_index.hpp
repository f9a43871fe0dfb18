#pragma once

#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

namespace cb {
class Scene;
class World;
}  // namespace cb

namespace bot {

/// The behaviours of the active scene by class, gathered once and kept until the scene
/// changes (another scene, an object or a component more or less), so that what the bot
/// looks for each frame is not searched for over the whole city each time.
class SceneIndex {
 public:
  explicit SceneIndex(cb::World& world) : world_(world) {}
  cb::World& world() const { return world_; }

  /// Calls `f` with each behaviour of class T on an object shown now, in creation order,
  /// until it returns true; returns that one, or null.
  template <class T, class F>
  T* find(F&& f) {
    for (cb::Behaviour* b :
         of(typeid(T), [](cb::Behaviour& c) { return dynamic_cast<T*>(&c) != nullptr; }))
      if (live(*b))
        if (T* t = static_cast<T*>(b); f(*t)) return t;
    return nullptr;
  }
  /// Calls `f` with each behaviour of class T on an object shown now.
  template <class T, class F>
  void each(F&& f) {
    find<T>([&](T& t) {
      f(t);
      return false;
    });
  }
  /// The first behaviour of class T on an object shown now, as Scene::findObjectOfType.
  template <class T>
  T* first() {
    return find<T>([](const T&) { return true; });
  }

 private:
  using Is = bool (*)(cb::Behaviour&);
  static bool live(const cb::Behaviour& b) {
    return b.object().activeInHierarchy() && !b.object().destroyPending() && !b.destroyPending();
  }
  const std::vector<cb::Behaviour*>& of(std::type_index type, Is is);
  void checkScene();

  cb::World& world_;
  const cb::Scene* scene_ = nullptr;
  long checkedFrame_ = -1;
  std::size_t objects_ = 0, components_ = 0;
  std::unordered_map<std::type_index, std::vector<cb::Behaviour*>> byClass_;
};

}  // namespace bot
