/*
 * Holds the objects of one scene in creation order, next to a list of those without a parent. A
 * new object is stored, linked to its parent or the roots, and only then has its active state
 * refreshed. Removal unlinks the top object and frees its whole subtree in one pass. The finds by
 * name and tag skip hidden or dying objects, while findPath returns them too.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace cb {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

Object& Scene::createObject(std::string name, Object* parent) {
  if (parent && parent->depth() >= Object::kMaxDepth) {
    logError("'", name, "' is made at the scene root: under '", parent->path(),
             "' it would nest deeper than ", Object::kMaxDepth, " levels");
    parent = nullptr;
  }
  auto made = std::make_unique<Object>(*this, std::move(name));
  Object& o = *made;
  o.sceneSlot_ = objects_.size();
  objects_.push_back(std::move(made));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  o.refreshActive();
  return o;
}

void Scene::setLive() {
  live_ = true;
  // Walked by index, since objects going live may add roots and reallocate the vector.
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->refreshActive();
}

void Scene::discardUnborn(Object& object) {
  std::vector<Object*> subtree{&object};
  // The list grows while it is walked, so it ends up holding descendants of every depth.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Object* c : subtree[i]->children_) subtree.push_back(c);
  remove(object, subtree);
}

void Scene::remove(Object& root, const std::vector<Object*>& subtree) {
  if (root.parent_)
    root.parent_->removeChild(&root);
  else
    removeRoot(&root);
  constexpr std::size_t kRemoved = static_cast<std::size_t>(-1);
  for (Object* o : subtree) o->sceneSlot_ = kRemoved;
  // One stable pass keeps creation order (finds of the first object of a class depend on it)
  // and moves the removed objects to the end, where they are freed.
  std::size_t kept = 0;
  // With a, b, c, d and b marked, the swaps give a, c, b, d and then a, c, d, b; kept is 3 and the
  // resize frees b.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]->sceneSlot_ == kRemoved) continue;
    std::swap(objects_[kept], objects_[i]);
    objects_[kept]->sceneSlot_ = kept;
    ++kept;
  }
  objects_.resize(kept);
  // Makes gathered() refill its lists, which may still point at behaviours just freed.
  changed();
}

// The object must be in the list, as erasing at end() is undefined.
void Scene::removeRoot(Object* o) { roots_.erase(std::find(roots_.begin(), roots_.end(), o)); }

namespace {
bool visible(const Object* o) { return o && o->activeInHierarchy() && !o->destroyPending(); }
}  // namespace

Object* Scene::findPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Object* root : roots_)
    if (root->name() == first) {
      if (slash == std::string_view::npos) return root;
      // Roots may share a name, so a failed descent goes on to the next one.
      if (Object* found = root->findChild(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

Object* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    Object* o = findPath(nameOrPath);
    return visible(o) ? o : nullptr;
  }
  for (const auto& o : objects_)
    if (o->name() == nameOrPath && visible(o.get())) return o.get();
  return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->compareTag(tag) && visible(o.get())) return o.get();
  return nullptr;
}

}  // namespace cb
