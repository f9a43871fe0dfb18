#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/value.hpp"

namespace cb {

class Behaviour;
class Scene;
class World;

/// A scene object: a name, a tag, an active flag, a place in the hierarchy, a transform and
/// components. Objects are made by their scene and destroyed through the world, at the end of
/// the frame.
class Object final : public Tracked {
 public:
  /// How deep objects nest, a root being at depth 1. Every walk of the tree (paths, poses,
  /// showing and hiding, finds) may recurse that far and no further.
  static constexpr int kMaxDepth = 64;

  Object(Scene& scene, std::string name);
  ~Object() override;

  Scene& scene() const { return *scene_; }
  World& world() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer (0..31) of the object's colliders.
  int layer() const { return layer_; }
  /// A layer outside 0..31 is refused with an error line; the object keeps its layer.
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object. Showing creates and enables its behaviours and those of its
  /// children that become active; hiding disables them and stops their routines.
  void setActive(bool active);

  Object* parent() const { return parent_; }
  /// Moves the object under `parent` (null: to the scene root), keeping its world pose when
  /// asked, else its local pose. A move that would nest its tree past kMaxDepth is refused
  /// with an error line.
  void setParent(Object* parent, bool keepWorldPose = true);
  /// 1 for a root, one more per parent.
  int depth() const;
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  const std::vector<Object*>& children() const { return children_; }
  /// A descendant by name, or by a path of names joined with '/'; hidden ones too.
  Object* findChild(std::string_view path) const;
  /// Names from the scene root, joined with '/'.
  std::string path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args);
  /// Adds a behaviour by its registered class name; null (and an error line) if unknown.
  Behaviour* addComponent(std::string_view className);

  /// The first component of class T on this object, enabled or not.
  template <class T>
  T* getComponent() const;
  /// The first component of class T on this object or its descendants, depth first. Only
  /// active objects are searched unless `includeHidden` is set.
  template <class T>
  T* getComponentInChildren(bool includeHidden = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

  /// Calls the operation named `op` on every component of this object that has one.
  /// Returns whether any did.
  bool sendMessage(std::string_view op, const Arg& arg = {});

  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class World;
  void attachComponent(std::unique_ptr<Behaviour> component);
  void refreshActive();
  void removeChild(Object* child);
  /// Levels of this object's tree, itself included.
  int height() const;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;  // asked for; finds skip it from then on
  bool removing_ = false;        // being taken apart at the end of the frame
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
  Transform transform_;
  std::size_t sceneSlot_ = 0;
};

}  // namespace cb

#include "engine/core/behaviour.hpp"

namespace cb {

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Behaviour, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  component->template bindClass<T>();
  attachComponent(std::move(component));
  return ref;
}

template <class T>
T* Object::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
  return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Object* child : children_)
    if (T* t = child->getComponentInChildren<T>(includeHidden)) return t;
  return nullptr;
}

template <class T>
void Object::getComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
  for (Object* child : children_) child->getComponentsInChildren<T>(out, includeHidden);
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace cb
