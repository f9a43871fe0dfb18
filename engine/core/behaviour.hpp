#pragma once

#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/value.hpp"

namespace cb {

class Object;
class Transform;
class World;
class Collider;
struct Collision;
struct ClassInfo;
struct OpInfo;
template <class C>
class ClassBuilder;

/// A component with lifecycle callbacks. Everything attached to an object is one.
///
/// It is created (awake) when its object is first active in the hierarchy, enabled whenever it
/// is enabled on an active object, started once before its first step, then called every fixed
/// step, every frame and late in the frame until it is disabled or destroyed. The frame loop
/// in world.cpp gives the exact order.
// Cache-line aligned: the frame's passes touch one line per behaviour, its own first fields
// included, instead of two.
class alignas(64) Behaviour : public Tracked {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const { return *world_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool destroyPending() const { return destroyPending_; }
  /// The registration of this behaviour's class; null for classes that have none.
  const ClassInfo* classInfo() const { return classInfo_; }

  // Lifecycle callbacks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}

  /// Calls one of this behaviour's registered operations by name after `delay` seconds of
  /// scaled time (real time when `realTime`), then every `repeat` seconds if that is above 0.
  /// Scheduled steps survive hiding but not destruction.
  void invoke(std::string_view op, float delay, float repeat = 0, bool realTime = false);
  /// Cancels scheduled steps of this behaviour: those named `op`, or all when it is empty.
  void cancelInvoke(std::string_view op = {});
  bool isInvoking(std::string_view op) const;

  /// Starts a timed routine owned by this behaviour; it runs at once up to its first wait and
  /// stops when the object is hidden or destroyed. A routine that hides or destroys its own
  /// object, or stops its own routines, runs on to its next wait and ends there.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  /// Calls a registered operation of this behaviour now. Returns false (and logs) when the
  /// class has no such operation or the argument does not fit.
  bool call(std::string_view op, const Arg& arg = {});
  /// The same for an operation already found on this behaviour's class.
  bool call(const OpInfo& op, const Arg& arg);

 private:
  friend class Object;
  friend class World;

  enum Callback : std::uint8_t {
    kFixedUpdate = 1,
    kUpdate = 2,
    kLateUpdate = 4,
  };

  template <class T>
  void bindClass() {
    classInfo_ = findClassInfo(typeid(T));
    callbacks_ = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>)
      callbacks_ |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>)
      callbacks_ |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>)
      callbacks_ |= kLateUpdate;
  }
  static const ClassInfo* findClassInfo(const std::type_info& type);

  // The frame's passes read the flags and the world of every behaviour: they come first, in
  // the cache line of the vtable pointer.
  bool live_ = false;
  bool started_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool destroyPending_ = false;
  std::uint8_t callbacks_ = 0;
  World* world_ = nullptr;
  Object* object_ = nullptr;
  const ClassInfo* classInfo_ = nullptr;
  std::uint32_t listSlot_[3] = {0, 0, 0};
};

}  // namespace cb

/// Written inside a behaviour class whose registration names private members: the body of its
/// CB_REGISTER may then reach them.
#define CB_REGISTER_FRIEND(Type) friend void cbDescribe(::cb::ClassBuilder<Type>&)
