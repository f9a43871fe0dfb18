/*
 * Turns parsed scene and prefab documents into objects in two passes. Building recurses through
 * buildObject, which sends a "prefab" entry by way of buildInstance and instantiate back to itself
 * with that prefab file's object, while takeFields queues field values in pending_. assignFields
 * then runs the queue, and decoding a field may call back into resolveObject and fail. A refusal
 * stores the first error and unwinds as false or null to finish, which shows the top objects or
 * discards them. Queued values point into their documents, so a scene's document must outlive the
 * buildScene call.
 */
#include "engine/io/scene_builder.hpp"

#include <algorithm>
#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/json_file.hpp"

namespace cb {

namespace {

// Keys that set an object's own state, in a plain object, an instance or an override.
bool isProperty(std::string_view key) {
  static constexpr std::array<std::string_view, 7> kProperties = {
      "name", "tag", "layer", "active", "position", "rotation", "scale"};
  return std::ranges::find(kProperties, key) != kProperties.end();
}

// The path an object would have, usable in error lines before it exists: a parent at "Level" and
// the name "Door" give "Level/Door".
std::string childPath(const Object* parent, std::string_view name) {
  return parent ? parent->path() + "/" + std::string(name) : std::string(name);
}

std::string kindOf(JsonValue v) { return codec::kindOf(v.toJson()); }

}  // namespace

SceneBuilder::SceneBuilder(Scene& scene, std::filesystem::path contentDir)
    : scene_(scene), contentDir_(std::move(contentDir)) {}

bool SceneBuilder::buildScene(const JsonDoc& doc, std::string fileName) {
  // A deque keeps its elements in place as it grows at the end, so src and the pointers in
  // prefabs_ and pending_ hold while prefab files are added. The caller owns the scene document,
  // hence the null.
  const Source& src = sources_.emplace_back(Source{std::move(fileName), nullptr});
  const JsonValue root = doc.root();
  topParent_ = nullptr;
  const JsonValue objects = root.find("objects");
  // No second key is allowed. The error points at "objects" when that is the sole key but not a
  // list, and at the top value otherwise.
  if (!objects.isArray() || root.size() != 1)
    return finish(refuse(&src, objects && root.size() == 1 ? objects : root, {},
                         "a scene file is {\"objects\": [...]}"));
  for (JsonValue j : objects) {
    if (!j.isObject()) return finish(refuse(&src, j, {}, "objects: each entry is {...}"));
    if (!buildObject(j, nullptr, {}, src, false, nullptr)) return finish(false);
  }
  return finish(assignFields());
}

Object* SceneBuilder::buildPrefab(std::string_view prefabName, Object* parent) {
  // Must be set before building, since create() knows a top object by its parent being topParent_.
  // The request comes from code, so an error about the request itself has no file or line.
  topParent_ = parent;
  Object* root = instantiate(std::string(prefabName), parent, nullptr, nullptr, {});
  return finish(root && assignFields()) ? root : nullptr;
}

Object& SceneBuilder::create(std::string name, Object* parent) {
  Object& o = scene_.createObject(std::move(name), parent);
  if (parent == topParent_) {
    // Hidden until every field is set: showing it is what creates its behaviours.
    o.setActive(false);
    tops_.push_back({&o, true});
  }
  return o;
}

// For the top object being built, the wish is only noted and finish() applies it; activating it
// here would create behaviours with unset fields. Checking the last entry is enough, because one
// top object is built with its overrides before the next is created. Objects lower down change at
// once, under their hidden top.
void SceneBuilder::setActive(Object& o, bool active) {
  if (!tops_.empty() && tops_.back().object == &o)
    tops_.back().active = active;
  else
    o.setActive(active);
}

// Builds one entry and all beneath it, parents first. A non-null rename replaces the name the
// entry gives. instanceRoot marks the outermost object of a prefab file: when it is a plain
// object, it starts a new scope in which both "./" and "%" begin at that object.
Object* SceneBuilder::buildObject(JsonValue j, Object* parent, Scope scope, const Source& src,
                                  bool instanceRoot, const std::string* rename) {
  if (j.find("prefab")) {
    Object* o = buildInstance(j, parent, scope.file, src);
    // Renaming comes last, so it wins over both the name this inner instance gives and one set by
    // its overrides.
    if (o && rename) o->setName(*rename);
    return o;
  }
  // The name is settled before the object exists, because creation and the error paths below use
  // it. A "?" stands in the path when the name itself cannot be read.
  std::string name = "Object";
  if (rename) {
    name = *rename;
  } else if (const JsonValue given = j.find("name");
             given && !codec::decode(given.toJson(), name, *this)) {
    return refuse(&src, given, childPath(parent, "?"), "name: " + takeFailure());
  }
  // The tree is bounded here and not per file: a chain of prefab files could nest without end.
  if (parent && parent->depth() >= Object::kMaxDepth)
    return refuse(&src, j, childPath(parent, name),
                  "objects nest more than " + std::to_string(Object::kMaxDepth) +
                      " deep, counting those of every prefab");
  Object& o = create(std::move(name), parent);
  static constexpr std::string_view kOwnKeys[] = {"name", "components", "children"};
  // Returning null leaves a half-built object in the scene; finish() removes it along with its top
  // object.
  if (!applyProperties(o, j, kOwnKeys, src)) return nullptr;
  return buildContents(o, j, instanceRoot ? Scope{&o, &o} : scope, src) ? &o : nullptr;
}

// Layers an entry over a prefab: the prefab's own object tree is built first, then the entry's
// properties, added components and added children are applied, then its overrides. Later values
// win, and because overrides run last their paths can also reach the added children.
Object* SceneBuilder::buildInstance(JsonValue j, Object* parent, Object* file, const Source& src) {
  const JsonValue prefabValue = j.find("prefab");
  std::string prefab, name;
  if (!codec::decode(prefabValue.toJson(), prefab, *this))
    return refuse(&src, prefabValue, childPath(parent, "?"), "prefab: " + takeFailure());
  const JsonValue given = j.find("name");
  if (given && !codec::decode(given.toJson(), name, *this))
    return refuse(&src, given, childPath(parent, prefab), "name: " + takeFailure());
  // With no name given, a null rename lets the root keep the name from the prefab file.
  Object* root = instantiate(prefab, parent, given ? &name : nullptr, &src, prefabValue);
  if (!root) return nullptr;
  // What the instance adds is written in this file, about this instance: "./" is its root, and
  // "%" names stay those of this file.
  const Scope scope{root, file};
  static constexpr std::string_view kOwnKeys[] = {"prefab", "name", "components", "children",
                                                  "overrides"};
  if (!applyProperties(*root, j, kOwnKeys, src) || !buildContents(*root, j, scope, src))
    return nullptr;
  if (const JsonValue o = j.find("overrides"); o && !applyOverrides(*root, o, scope, src))
    return nullptr;
  return root;
}

Object* SceneBuilder::instantiate(const std::string& prefab, Object* parent,
                                  const std::string* rename, const Source* from, JsonValue at) {
  const std::string where = childPath(parent, rename ? *rename : prefab);
  // With A and B on the stack, a request for A is refused as "prefab cycle: A -> B -> A". Without
  // this check the recursion would go on until the depth limit and report a less useful error.
  if (std::ranges::find(prefabStack_, prefab) != prefabStack_.end()) {
    std::string chain;
    for (const std::string& p : prefabStack_) chain += p + " -> ";
    return refuse(from, at, where, "prefab cycle: " + chain + prefab);
  }
  // An instance whose root is itself an instance adds no object level, but a stack frame.
  if (prefabStack_.size() >= static_cast<std::size_t>(Object::kMaxDepth))
    return refuse(from, at, where,
                  "prefab instances nest more than " + std::to_string(Object::kMaxDepth) + " deep");
  const Source* src = prefabSource(prefab, where, from, at);
  if (!src) return nullptr;
  const JsonValue root = src->keep->root();
  const JsonValue object = root.find("object");
  if (!object.isObject() || root.size() != 1)
    return refuse(src, object && root.size() == 1 ? object : root, where,
                  "a prefab file is {\"object\": {...}}");
  // The name stays on the stack only while its own file's object is built, so a prefab may appear
  // twice side by side but not inside itself. The pop runs for a refused build too, keeping the
  // stack balanced.
  prefabStack_.push_back(prefab);
  Object* made = buildObject(object, parent, {}, *src, true, rename);
  prefabStack_.pop_back();
  return made;
}

const SceneBuilder::Source* SceneBuilder::prefabSource(const std::string& prefab,
                                                       const std::string& where, const Source* from,
                                                       JsonValue at) {
  // Repeated instances within one build share a Source and skip the disk check that
  // readJsonFileCached makes.
  if (const auto it = prefabs_.find(prefab); it != prefabs_.end()) return it->second;
  const std::filesystem::path file = contentDir_ / "prefabs" / (prefab + ".json");
  JsonFile read = readJsonFileCached(file);
  if (read.missing)
    return refuse(from, at, where,
                  "no prefab '" + prefab + "' (no file " + file.generic_string() + ")");
  // A missing file is blamed on the entry that asks for it, but malformed text is blamed on the
  // prefab file. That error already names its file and line, so it bypasses refuse(), which would
  // add a second location.
  if (!read.doc) {
    if (error_.empty()) error_ = read.error;
    return nullptr;
  }
  const Source& src = sources_.emplace_back(Source{file.generic_string(), std::move(read.doc)});
  prefabs_.emplace(prefab, &src);
  return &src;
}

bool SceneBuilder::applyProperties(Object& o, JsonValue j,
                                   std::span<const std::string_view> ownKeys, const Source& src) {
  for (JsonValue v : j) {
    const std::string_view key = v.key();
    // Own keys are tested first because "name" is also a property: the caller has dealt with it,
    // and applying it again here would undo a rename.
    if (std::ranges::find(ownKeys, key) != ownKeys.end()) continue;
    if (!isProperty(key))
      return refuse(&src, v, o.path(), "unknown key '" + std::string(key) + "'");
    if (!applyProperty(o, key, v, src)) return false;
  }
  return true;
}

bool SceneBuilder::buildContents(Object& o, JsonValue j, Scope scope, const Source& src) {
  if (const JsonValue list = j.find("components"); list && !buildComponents(o, list, scope, src))
    return false;
  const JsonValue list = j.find("children");
  return !list || buildChildren(o, list, scope, src);
}

// Each value is decoded into a local first, so one that does not fit leaves the object unchanged.
// The callers let only isProperty() keys through.
bool SceneBuilder::applyProperty(Object& o, std::string_view key, JsonValue v, const Source& src) {
  const nlohmann::json value = v.toJson();
  bool ok = true;
  if (key == "name" || key == "tag") {
    std::string s;
    ok = codec::decode(value, s, *this);
    if (ok) key == "name" ? o.setName(std::move(s)) : o.setTag(std::move(s));
  } else if (key == "layer") {
    int layer = 0;
    ok = codec::decode(value, layer, *this);
    // The range error goes through fail() so that it is worded like a decoding error: 31 is
    // accepted, while 32 gives "layer: a layer is 0..31, got 32".
    if (ok && (layer < 0 || layer > 31)) {
      fail("a layer is 0..31, got " + std::to_string(layer));
      ok = false;
    }
    if (ok) o.setLayer(layer);
  } else if (key == "active") {
    bool active = true;
    ok = codec::decode(value, active, *this);
    if (ok) setActive(o, active);
  } else {
    // What is left is position, rotation or scale. A key added to kProperties needs its own branch
    // in this method, or it would be decoded as a vector and then dropped.
    Vec3 vec;
    ok = codec::decode(value, vec, *this);
    if (ok && key == "position") o.transform().setLocalPosition(vec);
    if (ok && key == "rotation") o.transform().setLocalEulerAngles(vec);
    if (ok && key == "scale") o.transform().setLocalScale(vec);
  }
  return ok || refuse(&src, v, o.path(), std::string(key) + ": " + takeFailure());
}

bool SceneBuilder::buildComponents(Object& o, JsonValue list, Scope scope, const Source& src) {
  if (!list.isArray())
    return refuse(&src, list, o.path(), "components: expected a list, got " + kindOf(list));
  for (JsonValue c : list) {
    const JsonValue type = c.find("type");
    if (!type.isString())
      return refuse(&src, c, o.path(), "components: each entry is {\"type\": \"ClassName\", ...}");
    const ClassInfo* info = findClass(type.string(), type, o, src);
    if (!info) return false;
    // The component is made now with its fields still queued, since overrides handled later in
    // this pass search the object's components for it.
    Behaviour* b = info->create(o);
    if (!takeFields(*b, *info, c, "type", scope, src)) return false;
  }
  return true;
}

const ClassInfo* SceneBuilder::findClass(std::string_view name, JsonValue at, const Object& o,
                                         const Source& src) {
  const Registry& registry = Registry::instance();
  if (const ClassInfo* info = registry.find(name)) return info;
  // The name alone did not settle on a class. Classes that share it are listed in the error, for
  // example "a::Door or b::Door", so that the scene can give the full name.
  const std::vector<const ClassInfo*> namesakes = registry.named(name);
  if (namesakes.empty())
    return refuse(&src, at, o.path(), "unknown class '" + std::string(name) + "'");
  std::string choices;
  for (const ClassInfo* c : namesakes)
    choices += (choices.empty() ? "" : " or ") + c->qualifiedName;
  return refuse(&src, at, o.path(),
                "class '" + std::string(name) + "' is in more than one namespace: name " + choices);
}

// Checks every key now but leaves decoding to assignFields. The exception is "enabled", which is
// set at once because it is a plain flag and not an entry in the class's field list. skip names a
// key the caller has used; empty means there is none.
bool SceneBuilder::takeFields(Behaviour& b, const ClassInfo& info, JsonValue fields,
                              std::string_view skip, Scope scope, const Source& src) {
  for (JsonValue v : fields) {
    const std::string_view key = v.key();
    if (!skip.empty() && key == skip) continue;
    if (key == "enabled") {
      bool enabled = true;
      if (!codec::decode(v.toJson(), enabled, *this))
        return refuse(&src, v, b.object().path(), info.name + ".enabled: " + takeFailure());
      b.setEnabled(enabled);
      continue;
    }
    const FieldAccess* field = info.findField(key);
    if (!field)
      return refuse(&src, v, b.object().path(),
                    info.name + "." + std::string(key) + ": unknown field");
    // Queue order decides who wins: a prefab's own fields enter before its instance's overrides.
    // If the prefab sets a field to 3 and the override sets it to 5, both are assigned, 5 last.
    pending_.push_back({&b, &info, field, v, scope, &src});
  }
  return true;
}

bool SceneBuilder::buildChildren(Object& o, JsonValue list, Scope scope, const Source& src) {
  if (!list.isArray())
    return refuse(&src, list, o.path(), "children: expected a list, got " + kindOf(list));
  for (JsonValue c : list) {
    if (!c.isObject()) return refuse(&src, c, o.path(), "children: each entry is {...}");
    // Children inherit the scope unchanged; a child that is a prefab instance gets its own "./" in
    // buildInstance.
    if (!buildObject(c, &o, scope, src, false, nullptr)) return false;
  }
  return true;
}

bool SceneBuilder::applyOverrides(Object& root, JsonValue overrides, Scope scope,
                                  const Source& src) {
  if (!overrides.isObject())
    return refuse(&src, overrides, root.path(),
                  "overrides: expected {\"path\": {...}}, got " + kindOf(overrides));
  // Find every target before changing any: an override may rename an object another names.
  std::vector<std::pair<Object*, JsonValue>> targets;
  for (JsonValue change : overrides) {
    const std::string_view path = change.key();
    // Paths start below the instance root, as in "Turret/Barrel"; the empty path means the root
    // itself.
    Object* target = path.empty() ? &root : root.findChild(path);
    if (!target)
      return refuse(&src, change, root.path(),
                    "overrides: no object at path '" + std::string(path) + "' in the instance");
    if (!change.isObject())
      return refuse(&src, change, target->path(),
                    "overrides: expected {...}, got " + kindOf(change));
    targets.emplace_back(target, change);
  }
  // Changes run in file order. Properties take effect here, while component fields join the queue
  // behind those of the prefab.
  for (const auto& [target, change] : targets)
    for (JsonValue v : change) {
      const std::string_view key = v.key();
      if (key == "components") {
        if (!overrideComponents(*target, v, scope, src)) return false;
      } else if (!isProperty(key)) {
        return refuse(&src, v, target->path(), "unknown key '" + std::string(key) + "'");
      } else if (!applyProperty(*target, key, v, src)) {
        return false;
      }
    }
  return true;
}

bool SceneBuilder::overrideComponents(Object& target, JsonValue classes, Scope scope,
                                      const Source& src) {
  if (!classes.isObject())
    return refuse(&src, classes, target.path(),
                  "components: expected {\"ClassName\": {...}}, got " + kindOf(classes));
  for (JsonValue fields : classes) {
    const std::string className(fields.key());
    const ClassInfo* info = findClass(className, fields, target, src);
    if (!info) return false;
    // The first component whose ClassInfo is this very one takes the change. An override never
    // adds a component, so finding none is an error.
    Behaviour* found = nullptr;
    for (const auto& c : target.components())
      if (c->classInfo() == info) {
        found = c.get();
        break;
      }
    if (!found) return refuse(&src, fields, target.path(), "no component " + className + " here");
    if (!fields.isObject())
      return refuse(&src, fields, target.path(),
                    className + ": expected {\"field\": value}, got " + kindOf(fields));
    // The class is the key here, so nothing is skipped: a "type" key would be looked up as an
    // ordinary field.
    if (!takeFields(*found, *info, fields, {}, scope, src)) return false;
  }
  return true;
}

bool SceneBuilder::assignFields() {
  for (const Pending& p : pending_) {
    // resolveObject reads scope_ and holder_ while assign() runs, so both are set anew for each
    // field. Left over from the previous one, they would start "./", "%" or "../" at the wrong
    // object.
    scope_ = p.scope;
    holder_ = &p.target->object();
    if (!p.field->assign(*p.target, p.value.toJson(), *this))
      return refuse(p.src, p.value, p.target->object().path(),
                    p.info->name + "." + p.field->name() + ": " + takeFailure());
  }
  return true;
}

// Both entry points end here. Success gives each top object the active state noted for it, in
// creation order, and only now may behaviours be created. Failure discards the top objects newest
// first and drops the pointers to them.
bool SceneBuilder::finish(bool ok) {
  if (ok) {
    for (const Top& t : tops_) t.object->setActive(t.active);
    return true;
  }
  for (auto it = tops_.rbegin(); it != tops_.rend(); ++it) scene_.discardUnborn(*it->object);
  tops_.clear();
  logError(error_);
  return false;
}

// The prefix picks where the search starts, and a path without one is looked up from the scene.
// Null means nothing was found; findAbove and findNamed may also leave a more exact reason through
// fail().
Object* SceneBuilder::resolveObject(std::string_view path) {
  if (path.starts_with("%")) return findNamed(path.substr(1));
  if (path.starts_with("../")) return findAbove(path);
  if (!path.starts_with("./")) return scene_.findPath(path);
  if (!scope_.instance) return nullptr;
  const std::string_view rest = path.substr(2);
  return rest.empty() ? scope_.instance : scope_.instance->findChild(rest);
}

Object* SceneBuilder::findAbove(std::string_view path) {
  Object* at = holder_;
  const std::string_view whole = path;
  // Each "../" climbs one level, starting from the object that holds the field. From "Tank/Gun",
  // "../Barrel" climbs to Tank and finds its child Barrel; "../" alone gives Tank, and
  // "../../Barrel" fails because Tank has no parent.
  for (; path.starts_with("../"); path.remove_prefix(3)) {
    at = at->parent();
    if (!at) {
      fail("'" + std::string(whole) + "' goes above the scene root from '" + holder_->path() + "'");
      return nullptr;
    }
  }
  return path.empty() ? at : at->findChild(path);
}

Object* SceneBuilder::findNamed(std::string_view path) {
  // "%Tank/Gun" arrives as "Tank/Gun": the slash at 4 leaves the name "Tank", and "Gun" is then
  // looked up below the object found. Only the first part must be unique.
  const std::size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  // The objects of this file: its prefab instance, or the whole scene for a scene file.
  Object* found = nullptr;
  // Returns false to end the search at a second match, so an ambiguous name is refused instead of
  // taking whichever comes first.
  auto visit = [&](Object& o) {
    if (o.name() != name) return true;
    if (found) {
      fail("'%" + std::string(name) + "' is not unique: both '" + found->path() + "' and '" +
           o.path() + "' are named so");
      return false;
    }
    found = &o;
    return true;
  };
  bool unique = true;
  if (scope_.file) {
    // Walks the instance depth first with its root included. Children are pushed in reverse so
    // that they pop in order: for A and B, A and all beneath it are visited before B.
    walk_.assign(1, scope_.file);
    while (unique && !walk_.empty()) {
      Object* o = walk_.back();
      walk_.pop_back();
      unique = visit(*o);
      walk_.insert(walk_.end(), o->children().rbegin(), o->children().rend());
    }
  } else {
    // This callback cannot stop the loop, so once a duplicate is found the && skips visit() for
    // the remaining objects.
    scene_.forEachObject([&](Object& o) { unique = unique && visit(o); });
  }
  if (!unique) return nullptr;
  if (!found) {
    fail("no object is named '" + std::string(name) + "' in " +
         (scope_.file ? "prefab instance '" + scope_.file->path() + "'" : "the scene"));
    return nullptr;
  }
  return slash == std::string_view::npos ? found : found->findChild(path.substr(slash + 1));
}

void SceneBuilder::fail(std::string message) {
  // The first message stays, so a more general one that follows cannot replace the exact reason.
  if (failure_.empty()) failure_ = std::move(message);
}

std::string SceneBuilder::takeFailure() {
  std::string out = failure_.empty() ? "the value does not fit" : std::move(failure_);
  // A moved-from string has no specified content, so it is cleared explicitly. Text left here
  // would make fail() ignore the next message.
  failure_.clear();
  return out;
}

SceneBuilder::Refused SceneBuilder::refuse(const Source* src, JsonValue at,
                                           std::string_view objectPath, std::string_view message) {
  if (!error_.empty()) return {};
  std::string text = objectPath.empty() ? std::string() : std::string(objectPath) + ": ";
  text += message;
  error_ = src ? located(src->file, at.line(), text) : text;
  return {};
}

}  // namespace cb
