#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"

namespace cb {

class World;

/// The objects of one loaded scene. A scene being built in the background is not live: its
/// objects stay inactive, so none of its behaviours is created before it takes over.
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }

  /// A new object, active, at the root or under `parent`. Under a parent already
  /// Object::kMaxDepth deep it is made at the root instead, with an error line.
  Object& createObject(std::string name, Object* parent = nullptr);
  /// Removes `object` and its descendants at once, for a loader taking back a refused file.
  /// Only for objects none of whose behaviours was ever created (built hidden, never shown);
  /// everything else is destroyed through World::destroy.
  void discardUnborn(Object& object);
  const std::vector<Object*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  template <class F>
  void forEachObject(F&& f) const {
    for (const auto& o : objects_) f(*o);
  }

  /// An active object by name, or by a path of names from a root joined with '/'.
  Object* find(std::string_view nameOrPath) const;
  /// The first active object with this tag.
  Object* findWithTag(std::string_view tag) const;
  /// An object by path from a root, hidden or not.
  Object* findPath(std::string_view path) const;
  /// The first behaviour of class T on an active object, in creation order.
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  void findObjectsOfType(std::vector<T*>& out) const;
  /// Calls `f` with each behaviour of class T on an active object, in creation order, with
  /// no list to fill. `f` must not add or remove components.
  template <class T, class F>
  void forEachObjectOfType(F&& f) const;

 private:
  friend class Object;
  friend class World;
  friend class SceneManager;
  void setLive();
  // A component joined or left the scene.
  void changed() { ++version_; }
  // Every behaviour of class T, hidden or not, in find order: a find of a class walks the
  // whole scene only after components came or went.
  template <class T>
  const std::vector<void*>& gathered() const;
  void addRoot(Object* o) { roots_.push_back(o); }
  void removeRoot(Object* o);
  /// Takes `root` out of the hierarchy and frees it with `subtree` (root and descendants).
  void remove(Object& root, const std::vector<Object*>& subtree);

  World* world_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::uint64_t version_ = 0;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Object*> roots_;
  struct Gathered {
    std::uint64_t version = ~std::uint64_t{0};
    std::vector<void*> found;
  };
  mutable std::unordered_map<std::type_index, Gathered> gathered_;
};

template <class T>
const std::vector<void*>& Scene::gathered() const {
  Gathered& g = gathered_[typeid(T)];
  if (g.version != version_) {
    g.found.clear();
    for (const auto& o : objects_)
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) g.found.push_back(t);
    g.version = version_;
  }
  return g.found;
}

namespace detail {
template <class T>
bool findable(const T& t) {
  return t.object().activeInHierarchy() && !t.object().destroyPending() && !t.destroyPending();
}
}  // namespace detail

template <class T>
T* Scene::findObjectOfType() const {
  for (void* p : gathered<T>())
    if (detail::findable(*static_cast<T*>(p))) return static_cast<T*>(p);
  return nullptr;
}

template <class T, class F>
void Scene::forEachObjectOfType(F&& f) const {
  for (void* p : gathered<T>())
    if (detail::findable(*static_cast<T*>(p))) f(*static_cast<T*>(p));
}

template <class T>
void Scene::findObjectsOfType(std::vector<T*>& out) const {
  forEachObjectOfType<T>([&](T& t) { out.push_back(&t); });
}

}  // namespace cb
