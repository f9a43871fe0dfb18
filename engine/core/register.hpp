#pragma once

// Registration of a behaviour class, beside the class, in its .cpp file:
//
//   CB_REGISTER(GameplayScript) {
//     c.field("LevelTime", &GameplayScript::LevelTime);
//     c.op("ShowGameComplete", &GameplayScript::ShowGameComplete);
//   }
//
// The scene loader, steps scheduled by name and messages sent by name all use it.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/behaviour.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace cb {

template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class T, class M>
  requires std::is_base_of_v<M, C> ClassBuilder& field(std::string name, T M::*member) {
    info_.fields.push_back(std::make_unique<Field<T, M>>(std::move(name), member));
    return *this;
  }

  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Behaviour& b, const Arg&) { (static_cast<M&>(b).*fn)(); });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool,
               [fn](Behaviour& b, const Arg& a) { (static_cast<M&>(b).*fn)(std::get<bool>(a)); });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(int)) {
    return add(std::move(name), ArgKind::Int,
               [fn](Behaviour& b, const Arg& a) { (static_cast<M&>(b).*fn)(std::get<int>(a)); });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(float)) {
    return add(std::move(name), ArgKind::Float,
               [fn](Behaviour& b, const Arg& a) { (static_cast<M&>(b).*fn)(std::get<float>(a)); });
  }
  template <class M>
  ClassBuilder& op(std::string name, void (M::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::String, [fn](Behaviour& b, const Arg& a) {
      (static_cast<M&>(b).*fn)(std::get<std::string>(a));
    });
  }

  /// Fields and operations of the registered base class apply to this class too.
  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& base() {
    info_.baseType = typeid(B);
    return *this;
  }

 private:
  template <class T, class M>
  class Field final : public FieldAccess {
   public:
    Field(std::string name, T M::*member) : FieldAccess(std::move(name)), member_(member) {}
    bool assign(Behaviour& target, const nlohmann::json& value, FieldContext& ctx) const override {
      return codec::decode(value, static_cast<M&>(target).*member_, ctx);
    }
    std::string describe(const Behaviour& target) const override {
      return codec::encode(static_cast<const M&>(target).*member_).dump();
    }

   private:
    T M::*member_;
  };

  template <class F>
  ClassBuilder& add(std::string name, ArgKind kind, F&& call) {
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

}  // namespace cb

#define CB_REGISTER(Type)                                                                         \
  static void cbDescribe##Type(::cb::ClassBuilder<Type>& c);                                      \
  [[maybe_unused]] static const ::cb::Registration<Type> cbRegistration##Type(#Type,              \
                                                                              &cbDescribe##Type); \
  static void cbDescribe##Type([[maybe_unused]] ::cb::ClassBuilder<Type>& c)
