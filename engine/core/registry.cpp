#include "engine/core/registry.hpp"

#include "engine/core/log.hpp"

namespace cb {

bool convertArg(const Arg& in, ArgKind kind, Arg& out) {
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; return true;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
      if (auto* i = std::get_if<int>(&in); i && (*i == 0 || *i == 1)) return out = *i == 1, true;
      return false;
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) return out = *i, true;
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) return out = *f, true;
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
  return baseType == typeid(void) ? nullptr : Registry::instance().find(baseType);
}

const FieldAccess* ClassInfo::findField(std::string_view fieldName) const {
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

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

void Registry::add(std::unique_ptr<ClassInfo> info) {
  if (find(info->name)) {
    logError("behaviour class '", info->name, "' is registered twice; the first one stays");
    return;
  }
  byType_[info->type] = info.get();
  byName_[info->name] = info.get();
  classes_.push_back(std::move(info));
}

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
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
