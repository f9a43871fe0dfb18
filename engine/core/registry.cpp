/*
 * Holds the registered behaviour classes and finds them by name, qualified name or type. Adding a
 * class takes ownership of its ClassInfo and fills the three indexes that lookups read, while
 * searches for fields and operations climb from a class to its bases through the type index.
 * Nothing here removes a class, so the pointers handed out last as long as the registry.
 * Conversion of operation arguments also lives here.
 */
#include "engine/core/registry.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.hpp"

namespace cb {

bool convertArg(const Arg& in, ArgKind kind, Arg& out) {
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; return true;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
      // Only 0 and 1 pass as a bool: 2 is refused, and `out` keeps its old value.
      if (auto* i = std::get_if<int>(&in); i && (*i == 0 || *i == 1)) return out = *i == 1, true;
      return false;
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) return out = *i, true;
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) return out = *f, true;
      // Large ints may round here: 16777217 becomes 16777216.
      if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
      return false;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
      return false;
  }
  return false;
}

std::string_view argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
  }
  return "?";
}

const ClassInfo* ClassInfo::base() const {
  // The base is looked up on each call, so it may be registered after the derived class; an
  // unregistered base yields null and ends the climb.
  return baseType == typeid(void) ? nullptr : Registry::instance().find(baseType);
}

const FieldAccess* ClassInfo::findField(std::string_view fieldName) const {
  // The nearest class is searched first, so a derived field hides a base field of the same name.
  for (const ClassInfo* c = this; c; c = c->base())
    for (const auto& f : c->fields)
      if (f->name() == fieldName) return f.get();
  return nullptr;
}

const OpInfo* ClassInfo::findOp(std::string_view opName) const {
  for (const ClassInfo* c = this; c; c = c->base())
    for (const OpInfo& op : c->ops)
      if (op.name == opName) return &op;
  return nullptr;
}

bool ClassInfo::isA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base())
    if (c == &other) return true;
  return false;
}

namespace {
std::string qualifiedNameOf(std::type_index type) {
  int status = 0;
  // The demangled text is allocated with malloc, hence the free; if demangling fails, the raw type
  // name serves instead.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

Registry& Registry::instance() {
  // Built on first use, so static registrations in other source files can run in any order.
  static Registry registry;
  return registry;
}

void Registry::add(std::unique_ptr<ClassInfo> info) {
  info->qualifiedName = qualifiedNameOf(info->type);
  // Checked before any index changes, so a refused duplicate leaves no trace and is destroyed on
  // return.
  if (byQualifiedName_.contains(info->qualifiedName)) {
    logError("behaviour class '", info->qualifiedName,
             "' is registered twice; the first one stays");
    return;
  }
  byType_[info->type] = info.get();
  byQualifiedName_[info->qualifiedName] = info.get();
  // A name two namespaces share finds neither class: the scene names each by its namespace.
  const auto [shared, first] = byName_.try_emplace(info->name, info.get());
  // The null entry stays in the map, so a third class of this name also finds it taken and cannot
  // claim the name.
  if (!first) shared->second = nullptr;
  classes_.push_back(std::move(info));
}

const ClassInfo* Registry::find(std::string_view name) const {
  if (auto it = byQualifiedName_.find(name); it != byQualifiedName_.end()) return it->second;
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::named(std::string_view name) const {
  std::vector<const ClassInfo*> out;
  for (const auto& c : classes_)
    if (c->name == name) out.push_back(c.get());
  return out;
}

const std::string& Registry::sceneName(const ClassInfo& info) const {
  // A shared name finds null, which never equals `&info`, so the qualified name is given.
  return find(info.name) == &info ? info.name : info.qualifiedName;
}

const ClassInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() const {
  std::vector<const ClassInfo*> out;
  for (const auto& c : classes_) out.push_back(c.get());
  return out;
}

}  // namespace cb
