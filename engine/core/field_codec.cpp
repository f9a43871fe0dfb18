/*
 * Turns JSON scene values into typed fields and back. Each decode checks the value's shape,
 * reports a mismatch through ctx.fail and returns false; the output is written once the whole
 * value has been read, except that a reference with an unresolved path is left null. Click lists
 * build on the simpler decoders: path to object, object to component, component to operation, then
 * the argument converted to the operation's kind. The encoders report no errors and give the form
 * that the decoders read.
 */
#include "engine/core/field_codec.hpp"

#include <algorithm>
#include <cstdint>

namespace cb::codec {

std::string kindOf(const json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a bool";
  // Tested before is_number, which also holds for integers; in the other order 3 would be called a
  // number.
  if (v.is_number_integer()) return "an int";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  return "an object";
}

namespace {

// Hands the condition back after reporting, so a caller can test, report and leave in one
// statement.
bool expect(bool ok, const char* what, const json& v, FieldContext& ctx) {
  if (!ok) ctx.fail(std::string("expected ") + what + ", got " + kindOf(v));
  return ok;
}

// A failure midway leaves the earlier elements of out written, so callers pass a local array and
// copy it on success. Integers count as numbers here: [1, 2] is accepted.
bool floats(const json& v, float* out, std::size_t count, const char* what, FieldContext& ctx) {
  if (!expect(v.is_array() && v.size() == count, what, v, ctx)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!expect(v[i].is_number(), what, v, ctx)) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool decode(const json& v, bool& out, FieldContext& ctx) {
  if (!expect(v.is_boolean(), "a bool", v, ctx)) return false;
  out = v.get<bool>();
  return true;
}

bool decode(const json& v, int& out, FieldContext& ctx) {
  if (!expect(v.is_number_integer(), "an int", v, ctx)) return false;
  // Read wide first, so that 3000000000 is refused for being above 2147483647 instead of being
  // narrowed to another value.
  const auto wide = v.get<long long>();
  if (wide < INT32_MIN || wide > INT32_MAX) {
    ctx.fail("int out of range");
    return false;
  }
  out = static_cast<int>(wide);
  return true;
}

bool decode(const json& v, float& out, FieldContext& ctx) {
  if (!expect(v.is_number(), "a number", v, ctx)) return false;
  out = v.get<float>();
  return true;
}

bool decode(const json& v, std::string& out, FieldContext& ctx) {
  if (!expect(v.is_string(), "a string", v, ctx)) return false;
  out = v.get<std::string>();
  return true;
}

bool decodeChoice(const json& v, const std::vector<std::string>& choices, std::size_t& index,
                  FieldContext& ctx) {
  // A value that is not a string shares the not-found path through end(); the message below tells
  // the two cases apart.
  const auto found =
      v.is_string() ? std::ranges::find(choices, v.get_ref<const std::string&>()) : choices.end();
  if (found != choices.end()) {
    index = static_cast<std::size_t>(found - choices.begin());
    return true;
  }
  std::string names;
  for (const std::string& c : choices) names += (names.empty() ? "" : ", ") + c;
  ctx.fail(v.is_string() ? "'" + v.get<std::string>() + "' is not one of " + names
                         : "expected one of " + names + ", got " + kindOf(v));
  return false;
}

bool decode(const json& v, Vec2& out, FieldContext& ctx) {
  float f[2];
  if (!floats(v, f, 2, "[x, y]", ctx)) return false;
  out = {f[0], f[1]};
  return true;
}

bool decode(const json& v, Vec3& out, FieldContext& ctx) {
  float f[3];
  if (!floats(v, f, 3, "[x, y, z]", ctx)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool decode(const json& v, Color& out, FieldContext& ctx) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // Seven characters are '#' and three digit pairs, nine add the alpha pair. Both sizes are odd,
    // so s[i + 1] below stays inside the string.
    const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 1; shaped && i < s.size(); i += 2) {
      const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) break;
      // Positions 1, 3, 5 and 7 give channels 0 to 3: "#ff8000" becomes 1, 128/255 (about 0.502)
      // and 0, while alpha keeps its initial 1.
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      // Success is declared only after the last pair; a bad digit or a wrong shape falls out to
      // the failure below.
      if (i + 2 >= s.size()) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
      }
    }
    ctx.fail("expected a colour like \"#rrggbb\", got \"" + s + "\"");
    return false;
  }
  float f[4] = {1, 1, 1, 1};
  // With three numbers f[3] stays 1, which is opaque. Every other shape goes to the four-number
  // check, whose message names the accepted forms.
  if (v.is_array() && v.size() == 3) {
    if (!floats(v, f, 3, "[r, g, b]", ctx)) return false;
  } else if (!floats(v, f, 4, "[r, g, b, a] or \"#rrggbb\"", ctx)) {
    return false;
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool decode(const json& v, Quat& out, FieldContext& ctx) {
  Vec3 euler;
  if (!decode(v, euler, ctx)) return false;
  out = Quat::euler(euler);
  return true;
}

// A null result has already been reported through ctx, so callers just return false.
Object* decodePath(const json& v, FieldContext& ctx) {
  if (!expect(v.is_string(), "an object path", v, ctx)) return nullptr;
  const std::string path = v.get<std::string>();
  Object* o = ctx.resolveObject(path);
  if (!o) ctx.fail("no object at path '" + path + "'");
  return o;
}

bool decode(const json& v, Ref<Object>& out, FieldContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  // Unlike a JSON null, which clears the reference and succeeds, an unresolved path clears it and
  // fails.
  Object* o = decodePath(v, ctx);
  out = o;
  return o != nullptr;
}

namespace {

// Integers are tested before numbers, so 2 is kept as an int and 2.5 as a float; the caller then
// converts to the kind the operation takes.
bool decodeArg(const json& v, Arg& out, FieldContext& ctx) {
  if (v.is_boolean())
    out = v.get<bool>();
  else if (v.is_number_integer())
    out = v.get<int>();
  else if (v.is_number())
    out = v.get<float>();
  else if (v.is_string())
    out = v.get<std::string>();
  else
    return expect(false, "an int, float, bool or string argument", v, ctx);
  return true;
}

}  // namespace

namespace {

// The one component of `target` that a click-list entry means: the named class (or a subclass of
// it), or, with no class named, the only component that has the operation.
Behaviour* callTarget(const Object& target, const json& entry, const std::string& op,
                      FieldContext& ctx) {
  const auto& components = target.components();
  if (entry.contains("component")) {
    std::string name;
    if (!decode(entry["component"], name, ctx)) return nullptr;
    const ClassInfo* named = Registry::instance().find(name);
    // An unknown class name leaves named null, so nothing matches and the failure below is
    // reported. With several matches the first in component order wins.
    for (const auto& c : components)
      if (named && c->classInfo() && c->classInfo()->isA(*named)) return c.get();
    ctx.fail("object '" + target.path() + "' has no component " + name);
    return nullptr;
  }
  // The scan goes on after a match, because a second component with the same operation makes the
  // entry ambiguous and must be refused.
  Behaviour* found = nullptr;
  for (const auto& c : components) {
    if (!c->classInfo() || !c->classInfo()->findOp(op)) continue;
    if (found) {
      ctx.fail("'" + op + "' is an operation of both " + found->classInfo()->name + " and " +
               c->classInfo()->name + " on '" + target.path() + "': name the component");
      return nullptr;
    }
    found = c.get();
  }
  if (!found) ctx.fail("no component of '" + target.path() + "' has an operation '" + op + "'");
  return found;
}

}  // namespace

bool decode(const json& v, std::vector<Call>& out, FieldContext& ctx) {
  if (!expect(v.is_array(), "a click list", v, ctx)) return false;
  // Entries gather in a local list, so one bad entry leaves out as it was.
  std::vector<Call> calls;
  calls.reserve(v.size());
  for (const json& entry : v) {
    if (!expect(entry.is_object() && entry.contains("target") && entry.contains("op"),
                "{\"target\", \"op\", \"component\"?, \"arg\"?}", entry, ctx))
      return false;
    Object* target = decodePath(entry["target"], ctx);
    std::string op;
    if (!target || !decode(entry["op"], op, ctx)) return false;
    Behaviour* found = callTarget(*target, entry, op, ctx);
    if (!found) return false;
    // callTarget returns only components that have class info, so this dereference holds.
    const ClassInfo& info = *found->classInfo();
    const OpInfo* resolved = info.findOp(op);
    // Reached when the entry names its component: callTarget then matches by class alone and does
    // not check the operation.
    if (!resolved) {
      ctx.fail(info.name + " has no operation '" + op + "'");
      return false;
    }
    // Without an "arg" key this stays default-constructed, and convertArg decides whether that
    // suits the operation.
    Arg given;
    if (entry.contains("arg") && !decodeArg(entry["arg"], given, ctx)) return false;
    Call& call = calls.emplace_back(found, *resolved, Arg{});
    if (!convertArg(given, resolved->argKind, call.arg)) {
      ctx.fail(info.name + "." + op + " takes " + std::string(argKindName(resolved->argKind)));
      return false;
    }
  }
  out = std::move(calls);
  return true;
}

json encode(bool v) { return v; }
json encode(int v) { return v; }
json encode(float v) { return v; }
json encode(const std::string& v) { return v; }
json encode(Vec2 v) { return {v.x, v.y}; }
json encode(Vec3 v) { return {v.x, v.y, v.z}; }
json encode(Color v) { return {v.r, v.g, v.b, v.a}; }
// Written as Euler angles because the Quat decoder reads three angles, not four components.
json encode(Quat v) { return encode(v.eulerAngles()); }
// A null object becomes JSON null, which the reference decoders read back as a null reference.
json encodeObjectPath(const Object* object) { return object ? json(object->path()) : json(); }
json encode(const Ref<Object>& v) { return encodeObjectPath(v.get()); }

json encodeChoice(std::size_t index, const std::vector<std::string>& choices) {
  return index < choices.size() ? json(choices[index]) : json(index);
}

json encode(const std::vector<Call>& v) {
  json out = json::array();
  for (const Call& c : v) {
    json entry = {{"op", c.op->name}};
    // An entry whose target is gone still shows its operation and argument, but neither target nor
    // component.
    if (Behaviour* b = c.target.get()) {
      entry["target"] = b->object().path();
      if (b->classInfo()) entry["component"] = Registry::instance().sceneName(*b->classInfo());
    }
    // A monostate means no argument, so the "arg" key is left out instead of being written as
    // null.
    std::visit(
        [&](const auto& a) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
            entry["arg"] = a;
        },
        c.arg);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace cb::codec
