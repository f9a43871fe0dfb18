/*
 * Copies a tree of objects in passes: first all objects, then their components, then the fields.
 * The order matters, because a field may name any object in the tree and its copy must exist by
 * then. Field values travel as JSON: described from the original, parsed, and assigned to the copy
 * through a context that turns references into the original into references into the copy.
 */
#include "engine/io/clone_object.hpp"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"

namespace cb {

namespace {

// Resolves the paths the original's fields hold, sending those inside the original to the copy.
class CloneContext final : public FieldContext {
 public:
  CloneContext(Scene& scene, const std::unordered_map<const Object*, Object*>& copies)
      : scene_(scene), copies_(copies) {}
  Object* resolveObject(std::string_view path) override {
    Object* found = scene_.findPath(path);
    // An object outside the original is not in the map and is returned as it is; so is null, when
    // the path leads nowhere.
    const auto it = copies_.find(found);
    return it != copies_.end() ? it->second : found;
  }
  void fail(std::string message) override { failure_ = std::move(message); }
  const std::string& failure() const { return failure_; }

 private:
  Scene& scene_;
  const std::unordered_map<const Object*, Object*>& copies_;
  std::string failure_;
};

struct Pair {
  const Object* original;
  Object* copy;
};

void copyTree(const Object& original, Object& copy, std::vector<Pair>& pairs) {
  copy.setTag(original.tag());
  copy.setLayer(original.layer());
  const Transform& from = original.transform();
  copy.transform().setLocalPosition(from.localPosition());
  copy.transform().setLocalRotation(from.localRotation());
  copy.transform().setLocalScale(from.localScale());
  // Added before the children are visited, so parents come before their descendants in the list
  // and components are later made in that order.
  pairs.push_back({&original, &copy});
  for (const Object* child : original.children()) {
    Object& c = copy.scene().createObject(child->name(), &copy);
    // The child's own flag can be set at once, because the inactive root above keeps the whole
    // copy from being shown yet.
    c.setActive(child->activeSelf());
    copyTree(*child, c, pairs);
  }
}

}  // namespace

Object& cloneObject(Object& original, Object* parent) {
  Scene& scene = original.scene();
  Object& root = scene.createObject(original.name(), parent);
  root.setActive(false);  // showing it is what creates its behaviours, once fields are set
  std::vector<Pair> pairs;
  copyTree(original, root, pairs);
  std::unordered_map<const Object*, Object*> copies;
  for (const Pair& p : pairs) copies.emplace(p.original, p.copy);

  struct Made {
    const Behaviour* original;
    Behaviour* copy;
  };
  std::vector<Made> made;
  for (const Pair& p : pairs)
    for (const auto& component : p.original->components()) {
      const ClassInfo* info = component->classInfo();
      if (!info) {
        logError("copy of '", p.original->path(), "': a component has no registered class; ",
                 "it is left out");
        continue;
      }
      Behaviour* copy = info->create(*p.copy);
      // The enabled flag is copied by hand, apart from the registered fields.
      copy->setEnabled(component->enabled());
      made.push_back({component.get(), copy});
    }
  CloneContext context(scene, copies);
  // Goes from each component's class up through base(), so that fields registered on a base class
  // are copied too. A field that fails costs an error line and the others are still copied.
  for (const Made& m : made)
    for (const ClassInfo* info = m.original->classInfo(); info; info = info->base())
      for (const auto& field : info->fields) {
        const nlohmann::json value = nlohmann::json::parse(field->describe(*m.original));
        if (!field->assign(*m.copy, value, context))
          logError("copy of '", m.original->object().path(), "': field '", field->name(),
                   "' could not be copied: ", context.failure());
      }
  // Has to come last. If the original is itself inactive, the copy stays inactive and its
  // behaviours wait until it is shown.
  root.setActive(original.activeSelf());
  return root;
}

}  // namespace cb
