#pragma once

// Registration of a behaviour class, beside the class, in its .cpp file and its namespace:
//
//   CB_REGISTER(GameplayScript) {
//     CB_FIELD(c, LevelTime);                          // the scene name is the member's
//     CB_FIELD(c, endMode, {"Stop", "Loop"});          // a choice: no other value loads
//     CB_FIELD(c, LevelTime, notEmpty);                // a check: says what is wrong, or null
//     c.field("livery", &GameplayScript::color);       // a scene name of its own
//     CB_OP(c, ShowGameComplete);
//   }
//
// Private members register the same way once the class says CB_REGISTER_FRIEND(Type).
// The scene loader, steps scheduled by name and messages sent by name all use it.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace cb {

template <class C>
class ClassBuilder {
 public:
  using Class = C;

  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  /// A field of the class or of a base. An enum field must list its choices.
  template <class T, class M>
  requires std::is_base_of_v<M, C> ClassBuilder& field(std::string name, T M::*member) {
    static_assert(!std::is_enum_v<T>, "an enum field names its values: field(name, member, {...})");
    return add(std::make_unique<Field<T, M>>(std::move(name), member));
  }
  /// A field whose loaded value must pass `check`: it names what is wrong, or returns null,
  /// and a value it names is refused at load.
  template <class T, class M>
  requires std::is_base_of_v<M, C> ClassBuilder& field(std::string name, T M::*member,
                                                       const char* (*check)(const T&)) {
    return add(std::make_unique<Field<T, M>>(std::move(name), member, check));
  }
  /// A choice field: a string that takes only these values, or an enum whose enumerators,
  /// counted from 0, these names stand for in order.
  template <class T, class M>
  requires std::is_base_of_v<M, C> &&(std::is_enum_v<T> || std::is_same_v<T, std::string>)
      ClassBuilder& field(std::string name, T M::*member,
                          std::initializer_list<std::string_view> choices) {
    return add(std::make_unique<ChoiceField<T, M>>(
        std::move(name), member, std::vector<std::string>(choices.begin(), choices.end())));
  }

  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)()) {
    return addOp(std::move(name), ArgKind::None,
                 [fn](Behaviour& b, const Arg&) { (static_cast<C&>(b).*fn)(); });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(bool)) {
    return addOp(std::move(name), ArgKind::Bool,
                 [fn](Behaviour& b, const Arg& a) { (static_cast<C&>(b).*fn)(std::get<bool>(a)); });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(int)) {
    return addOp(std::move(name), ArgKind::Int,
                 [fn](Behaviour& b, const Arg& a) { (static_cast<C&>(b).*fn)(std::get<int>(a)); });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(float)) {
    return addOp(std::move(name), ArgKind::Float, [fn](Behaviour& b, const Arg& a) {
      (static_cast<C&>(b).*fn)(std::get<float>(a));
    });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(const std::string&)) {
    return addOp(std::move(name), ArgKind::String, [fn](Behaviour& b, const Arg& a) {
      (static_cast<C&>(b).*fn)(std::get<std::string>(a));
    });
  }

  /// Fields and operations of the registered base class apply to this class too, and the
  /// class answers to the base's name in click lists.
  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& base() {
    info_.baseType = typeid(B);
    return *this;
  }

 private:
  template <class T, class M>
  class Field final : public FieldAccess {
   public:
    Field(std::string name, T M::*member, const char* (*check)(const T&) = nullptr)
        : FieldAccess(std::move(name), {}), member_(member), check_(check) {}
    bool assign(Behaviour& target, const nlohmann::json& value, FieldContext& ctx) const override {
      T& out = static_cast<C&>(target).*member_;
      if (!check_) return codec::decode(value, out, ctx);
      T loaded{};
      if (!codec::decode(value, loaded, ctx)) return false;
      if (const char* problem = check_(loaded)) {
        ctx.fail(problem);
        return false;
      }
      out = std::move(loaded);
      return true;
    }
    std::string describe(const Behaviour& target) const override {
      return codec::encode(static_cast<const C&>(target).*member_).dump();
    }

   private:
    T M::*member_;
    const char* (*check_)(const T&);
  };

  template <class T, class M>
  class ChoiceField final : public FieldAccess {
   public:
    ChoiceField(std::string name, T M::*member, std::vector<std::string> choices)
        : FieldAccess(std::move(name), std::move(choices)), member_(member) {}
    bool assign(Behaviour& target, const nlohmann::json& value, FieldContext& ctx) const override {
      std::size_t index = 0;
      if (!codec::decodeChoice(value, choices(), index, ctx)) return false;
      T& out = static_cast<C&>(target).*member_;
      if constexpr (std::is_enum_v<T>)
        out = static_cast<T>(index);
      else
        out = choices()[index];
      return true;
    }
    std::string describe(const Behaviour& target) const override {
      const T& value = static_cast<const C&>(target).*member_;
      if constexpr (std::is_enum_v<T>)
        return codec::encodeChoice(static_cast<std::size_t>(value), choices()).dump();
      else
        return codec::encode(value).dump();
    }

   private:
    T M::*member_;
  };

  ClassBuilder& add(std::unique_ptr<FieldAccess> field) {
    info_.fields.push_back(std::move(field));
    return *this;
  }

  template <class F>
  ClassBuilder& addOp(std::string name, ArgKind kind, F&& call) {
    info_.ops.push_back(OpInfo{std::move(name), kind, std::forward<F>(call)});
    return *this;
  }

  ClassInfo& info_;
};

template <class C>
struct Registration {
  Registration(const char* name, void (*describe)(ClassBuilder<C>&)) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(C);
    info->create = [](Object& o) -> Behaviour* { return &o.addComponent<C>(); };
    ClassBuilder<C> builder(*info);
    describe(builder);
    Registry::instance().add(std::move(info));
  }
};

/// The class a ClassBuilder describes, for the macros below.
template <class Builder>
using BuiltClass = typename std::remove_cvref_t<Builder>::Class;

}  // namespace cb

/// Registers `Type`, written without its namespace, under its name; the body describes its
/// fields and operations through `c`. Where two namespaces each register a class of one name,
/// scenes tell them apart by the qualified name ("game::arcade::Timer").
#define CB_REGISTER(Type)                                                                          \
  void cbDescribe(::cb::ClassBuilder<Type>& c);                                                    \
  [[maybe_unused]] static const ::cb::Registration<Type> cbRegistration##Type(#Type, &cbDescribe); \
  void cbDescribe([[maybe_unused]] ::cb::ClassBuilder<Type>& c)

/// A field whose scene name is the member's name; a list of choices may follow.
#define CB_FIELD(c, member, ...) \
  (c).field(#member, &::cb::BuiltClass<decltype(c)>::member __VA_OPT__(, ) __VA_ARGS__)

/// An operation whose scene name is the member function's name.
#define CB_OP(c, member) (c).op(#member, &::cb::BuiltClass<decltype(c)>::member)
