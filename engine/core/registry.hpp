#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/value.hpp"

namespace cb {

class Behaviour;
class Object;

/// What a field decoder needs from whoever loads it: paths resolved to objects, and a place to
/// report a value that does not fit.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  /// The object at `path` (names joined with '/'), or null.
  virtual Object* resolveObject(std::string_view path) = 0;
  virtual void fail(std::string message) = 0;
};

/// One registered field: read from a scene value, shown in the inspector.
class FieldAccess {
 public:
  FieldAccess(std::string name, std::vector<std::string> choices)
      : name_(std::move(name)), choices_(std::move(choices)) {}
  virtual ~FieldAccess() = default;
  const std::string& name() const { return name_; }
  /// The only values a scene may give a choice field; empty for any other field.
  const std::vector<std::string>& choices() const { return choices_; }
  /// Assigns the field from `value`; on a mismatch calls ctx.fail and returns false.
  virtual bool assign(Behaviour& target, const nlohmann::json& value, FieldContext& ctx) const = 0;
  virtual std::string describe(const Behaviour& target) const = 0;

 private:
  std::string name_;
  std::vector<std::string> choices_;
};

enum class ArgKind { None, Bool, Int, Float, String };

/// Converts an argument to what an operation takes: int to float, 0/1 to bool. Returns false
/// when it cannot.
bool convertArg(const Arg& in, ArgKind kind, Arg& out);
std::string_view argKindName(ArgKind kind);

struct OpInfo {
  std::string name;
  ArgKind argKind = ArgKind::None;
  std::function<void(Behaviour&, const Arg&)> call;  // takes an already converted argument
};

/// A registered behaviour class: its name, how to add it, its fields and operations.
struct ClassInfo {
  std::string name;           // as the class is written in its namespace
  std::string qualifiedName;  // with its namespaces: tells two classes of one name apart
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  Behaviour* (*create)(Object&) = nullptr;
  std::vector<std::unique_ptr<FieldAccess>> fields;
  std::vector<OpInfo> ops;

  /// The registered base class, if any.
  const ClassInfo* base() const;
  /// Fields and operations are found on the class or its registered bases.
  const FieldAccess* findField(std::string_view fieldName) const;
  const OpInfo* findOp(std::string_view opName) const;
  /// This class or one of its registered bases is `other`.
  bool isA(const ClassInfo& other) const;
};

class Registry {
 public:
  static Registry& instance();
  void add(std::unique_ptr<ClassInfo> info);
  /// A class by its name or its qualified name; null when no class has it, or when two classes
  /// of that name live in two namespaces (only their qualified names find them then).
  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  /// Every class whose name is `name`: more than one when the name alone is ambiguous.
  std::vector<const ClassInfo*> named(std::string_view name) const;
  /// What a scene writes for `info`: its name, or its qualified name when the name is shared.
  const std::string& sceneName(const ClassInfo& info) const;
  std::vector<const ClassInfo*> all() const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ByName = std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>>;
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  ByName byQualifiedName_;
  ByName byName_;  // null for a name that two classes share
  std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace cb
