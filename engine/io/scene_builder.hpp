#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/registry.hpp"
#include "engine/io/json_doc.hpp"

namespace cb {

class Behaviour;
class Object;
class Scene;

/// Builds the objects of scene and prefab files into a scene, in two passes: every object and
/// component first, then every field, so that a field may name an object written further down.
/// The objects it builds at the top stay hidden until all fields are set, so no behaviour is
/// created before then even in a live scene. A file that does not fit changes nothing: what was
/// built is removed and one error line is logged.
class SceneBuilder final : private FieldContext {
 public:
  SceneBuilder(Scene& scene, std::filesystem::path contentDir);

  /// A scene document: {"objects": [...]}. `fileName` is used in error lines.
  bool buildScene(const JsonDoc& doc, std::string fileName);
  /// One instance of content/prefabs/<name>.json under `parent` (null: at the scene root).
  Object* buildPrefab(std::string_view prefabName, Object* parent);

 private:
  struct Source {
    std::string file;
    std::shared_ptr<const JsonDoc> keep;  // prefab files, shared with the cache
  };
  // Where a path written in a file starts. Null members stand for the scene.
  struct Scope {
    Object* instance = nullptr;  // "./": the nearest prefab instance
    Object* file = nullptr;      // "%Name": the instance of the file being read
  };
  // A field to assign once every object exists.
  struct Pending {
    Behaviour* target;
    const ClassInfo* info;
    const FieldAccess* field;
    JsonValue value;
    Scope scope;
    const Source* src;
  };
  struct Top {
    Object* object;
    bool active;
  };
  // What refuse() gives back: false or a null object, whichever the refusing step returns.
  struct Refused {
    operator bool() const { return false; }  // NOLINT: converts on purpose
    template <class T>
    operator T*() const {  // NOLINT
      return nullptr;
    }
  };

  Object& create(std::string name, Object* parent);
  Object* buildObject(JsonValue j, Object* parent, Scope scope, const Source& src,
                      bool instanceRoot, const std::string* rename);
  Object* buildInstance(JsonValue j, Object* parent, Object* file, const Source& src);
  Object* instantiate(const std::string& prefab, Object* parent, const std::string* rename,
                      const Source* from, JsonValue at);
  const Source* prefabSource(const std::string& prefab, const std::string& where,
                             const Source* from, JsonValue at);
  /// Sets the object's own state from every key of `j` but `ownKeys`, which the caller reads;
  /// any other key is refused.
  bool applyProperties(Object& o, JsonValue j, std::span<const std::string_view> ownKeys,
                       const Source& src);
  bool applyProperty(Object& o, std::string_view key, JsonValue v, const Source& src);
  /// The "components" and "children" of `j`, with `scope` as their "./".
  bool buildContents(Object& o, JsonValue j, Scope scope, const Source& src);
  bool buildComponents(Object& o, JsonValue list, Scope scope, const Source& src);
  /// A class by the name a scene gives it, or null after refusing the file.
  const ClassInfo* findClass(std::string_view name, JsonValue at, const Object& o,
                             const Source& src);
  bool takeFields(Behaviour& b, const ClassInfo& info, JsonValue fields, std::string_view skip,
                  Scope scope, const Source& src);
  bool buildChildren(Object& o, JsonValue list, Scope scope, const Source& src);
  bool applyOverrides(Object& root, JsonValue overrides, Scope scope, const Source& src);
  bool overrideComponents(Object& target, JsonValue classes, Scope scope, const Source& src);
  void setActive(Object& o, bool active);
  bool assignFields();
  bool finish(bool ok);

  Object* resolveObject(std::string_view path) override;
  /// "../Name": from the object that holds the field being assigned.
  Object* findAbove(std::string_view path);
  /// "%Name/...": from the one object of that name in the scope's file.
  Object* findNamed(std::string_view path);
  void fail(std::string message) override;
  std::string takeFailure();
  /// Keeps the first error line: "file:line: object path: message".
  Refused refuse(const Source* src, JsonValue at, std::string_view objectPath,
                 std::string_view message);

  Scene& scene_;
  std::filesystem::path contentDir_;
  Object* topParent_ = nullptr;
  std::deque<Source> sources_;
  std::unordered_map<std::string, const Source*> prefabs_;
  std::vector<std::string> prefabStack_;
  std::vector<Pending> pending_;
  std::vector<Top> tops_;
  Scope scope_;               // of the field being assigned
  Object* holder_ = nullptr;  // the object whose component holds it
  std::vector<Object*> walk_;
  std::string failure_;  // what the field codec said
  std::string error_;    // the one line logged for a refused file
};

}  // namespace cb
