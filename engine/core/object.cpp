/*
 * Keeps an object's place in the tree, its effective visibility and its components in step with
 * the scene and the world. Objects own their components but hold parent and children as plain
 * pointers. activeInHierarchy_ is a cached answer that refreshActive() works out from the object's
 * own flag, the scene and the parent's cached answer, so it runs after each change of those here
 * and spreads downwards. Refused moves and layers are logged and leave the object as it was.
 */
#include "engine/core/object.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace cb {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

World& Object::world() const { return scene_->world(); }

void Object::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logError("'", printable(path()), "': a layer is 0..31, got ", layer, "; it stays ", layer_);
    return;
  }
  layer_ = layer;
}

// Changes the object's own wish; under a hidden parent the effective state, and so its components,
// stay as they are.
void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void Object::refreshActive() {
  // This reads the parent's cached flag, so a parent must be updated before its children.
  const bool now =
      activeSelf_ && !removing_ && scene_->live() && (parent_ ? parent_->activeInHierarchy_ : true);
  // Descendants depend on this object through this flag alone, so when it holds still the whole
  // branch can be skipped.
  if (now == activeInHierarchy_) return;
  // Set before the callbacks run, so they and the children see the new state.
  activeInHierarchy_ = now;
  World& w = world();
  // Walk by index: a callback may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) w.refreshBehaviour(*components_[i]);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

void Object::setParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Starting at the new parent itself also catches an object being put under itself, which would
  // make a loop that depth() could not leave.
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) {
      logError("cannot move '", printable(path()), "' under its own descendant");
      return;
    }
  if (parent && &parent->scene() != scene_) {
    logError("cannot move '", printable(path()), "' under an object of another scene");
    return;
  }
  // A tree 4 levels high fits under a parent at depth 60 (64 in all), but one 5 levels high is
  // refused.
  if (parent && parent->depth() + height() > kMaxDepth) {
    logError("cannot move '", path(), "' under '", parent->path(), "': objects nest at most ",
             kMaxDepth, " deep");
    return;
  }
  // The world pose has to be read before parent_ changes, as afterwards it would follow from the
  // new parent.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  if (parent_)
    parent_->removeChild(this);
  else
    scene_->removeRoot(this);
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    scene_->addRoot(this);
  transform_.markDirty();
  if (keepWorldPose) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    // An axis the parent flattens to 0 cannot be divided out, so it keeps the world value. A world
    // scale of 6 under a parent scale of 2 becomes 3.
    auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    transform_.setLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)});
  }
  refreshActive();
}

// The child must be in the list, since erasing the end is undefined. Its parent_ is left for the
// caller to set.
void Object::removeChild(Object* child) {
  children_.erase(std::find(children_.begin(), children_.end(), child));
}

// Each part of the path must name a direct child of the one before, and the first match is final:
// if two children are called Arm and just the second has a Hand, Arm/Hand gives null. An empty
// path gives null too.
Object* Object::findChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const Object* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at == this ? nullptr : at);
}

int Object::depth() const {
  int depth = 1;
  for (const Object* p = parent_; p; p = p->parent_) ++depth;
  return depth;
}

int Object::height() const {
  // Level by level, without recursing: this is how the depth bound is kept, so it cannot rely
  // on it.
  int levels = 0;
  std::vector<const Object*> level{this}, next;
  while (!level.empty()) {
    ++levels;
    next.clear();
    for (const Object* o : level) next.insert(next.end(), o->children_.begin(), o->children_.end());
    level.swap(next);
  }
  return levels;
}

std::string Object::path() const {
  std::size_t size = name_.size();
  for (const Object* p = parent_; p; p = p->parent_) size += p->name_.size() + 1;
  // The text is filled with separators, then names are written over it from the end. For Gun under
  // Ship the size is 8: Gun goes in at 5, the slash at 4 is stepped over, and Ship goes in at 0.
  std::string out(size, '/');
  std::size_t end = size;
  for (const Object* o = this; o; o = o->parent_) {
    end -= o->name_.size();
    out.replace(end, o->name_.size(), o->name_);
    if (end > 0) --end;
  }
  return out;
}

void Object::attachComponent(std::unique_ptr<Behaviour> component) {
  // The links must be set before refreshBehaviour, which may run code that uses them. The
  // reference b outlives the move because the component stays at its own address.
  component->object_ = this;
  component->world_ = &world();
  Behaviour& b = *component;
  components_.push_back(std::move(component));
  scene_->changed();
  world().refreshBehaviour(b);
}

Behaviour* Object::addComponent(std::string_view className) {
  const ClassInfo* info = Registry::instance().find(className);
  if (!info) {
    logError("no behaviour class named '", printable(className), "'");
    return nullptr;
  }
  return info->create(*this);
}

bool Object::sendMessage(std::string_view op, const Arg& arg) {
  // In the loop the call stands before any in the or, so an earlier success does not keep later
  // components from being called.
  bool any = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Behaviour& b = *components_[i];
    if (b.destroyPending() || !b.classInfo()) continue;
    // Components without the operation are skipped quietly; a message is for whoever has it.
    if (const OpInfo* info = b.classInfo()->findOp(op)) any = b.call(*info, arg) || any;
  }
  return any;
}

}  // namespace cb
