#pragma once

// How each kind of field is read from a scene value and shown in the inspector. A new field
// type needs one decode and one encode overload here.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace cb::codec {

using nlohmann::json;

std::string kindOf(const json& value);

bool decode(const json& v, bool& out, FieldContext& ctx);
bool decode(const json& v, int& out, FieldContext& ctx);
bool decode(const json& v, float& out, FieldContext& ctx);
bool decode(const json& v, std::string& out, FieldContext& ctx);
bool decode(const json& v, Vec2& out, FieldContext& ctx);
bool decode(const json& v, Vec3& out, FieldContext& ctx);
/// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
bool decode(const json& v, Color& out, FieldContext& ctx);
/// Euler angles in degrees.
bool decode(const json& v, Quat& out, FieldContext& ctx);
bool decode(const json& v, Ref<Object>& out, FieldContext& ctx);
/// [{"target": path, "component": class, "op": name, "arg": value?}, ...]
bool decode(const json& v, std::vector<Call>& out, FieldContext& ctx);
Object* decodePath(const json& v, FieldContext& ctx);
/// A string that must be one of `choices`; gives its index.
bool decodeChoice(const json& v, const std::vector<std::string>& choices, std::size_t& index,
                  FieldContext& ctx);

/// A component field: the path of its object; the first component of the field's class there.
template <class T>
requires std::is_base_of_v<Behaviour, T>
bool decode(const json& v, Ref<T>& out, FieldContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  Object* object = decodePath(v, ctx);
  if (!object) return false;
  T* component = object->getComponent<T>();
  if (!component) {
    ctx.fail("object '" + v.get<std::string>() + "' has no component of the field's class");
    return false;
  }
  out = component;
  return true;
}

template <class T>
bool decode(const json& v, std::vector<T>& out, FieldContext& ctx) {
  if (!v.is_array()) {
    ctx.fail("expected a list, got " + kindOf(v));
    return false;
  }
  std::vector<T> items(v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!decode(v[i], items[i], ctx)) return false;
  out = std::move(items);
  return true;
}

json encode(bool v);
json encode(int v);
json encode(float v);
json encode(const std::string& v);
json encode(Vec2 v);
json encode(Vec3 v);
json encode(Color v);
json encode(Quat v);
json encode(const Ref<Object>& v);
json encode(const std::vector<Call>& v);
json encodeObjectPath(const Object* object);
/// The name of choice `index`; the bare number for one out of range.
json encodeChoice(std::size_t index, const std::vector<std::string>& choices);

template <class T>
requires std::is_base_of_v<Behaviour, T> json encode(const Ref<T>& v) {
  T* t = v.get();
  return t ? encodeObjectPath(&t->object()) : json();
}

template <class T>
json encode(const std::vector<T>& v) {
  json out = json::array();
  for (const T& item : v) out.push_back(encode(item));
  return out;
}

}  // namespace cb::codec
