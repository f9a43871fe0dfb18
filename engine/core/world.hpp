#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/app_services.hpp"
#include "engine/core/input.hpp"
#include "engine/core/progress_store.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/time.hpp"

namespace cb {

class Behaviour;
class Object;

/// The running game: clock, scenes, input, the progress store, the subsystems, and the frame
/// loop that calls every behaviour. One per process in the game; tests make their own.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Runs one frame of `realSeconds` (capped at Time::kMaxFrameTime). The order of its steps
  /// is the contract every behaviour relies on; see world.cpp.
  void frame(float realSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }
  Scene& scene() { return scenes_.activeScene(); }
  Input& input() { return input_; }
  ProgressStore& store() { return store_; }
  Scheduler& scheduler() { return scheduler_; }
  AppServices& app() { return app_; }
  /// Chance, for behaviours: never an engine of their own, so that replays match.
  Random& random() { return random_; }

  /// Engine-wide: outlives scene changes. Clamped to 0..1; NaN is refused with an error line.
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float v);

  /// The subsystem of class T, made on first use.
  template <class T>
  T& service() {
    if (T* t = findService<T>()) return *t;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    addSubsystem(std::move(made), typeid(T));
    return ref;
  }
  template <class T>
  T* findService() const {
    for (const auto& s : subsystems_)
      if (s.type == typeid(T)) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  /// Calls `f` with every subsystem, in turn order.
  template <class F>
  void forEachService(F&& f) const {
    for (const auto& s : subsystems_) f(*s.system);
  }

  /// Removes at the end of the frame, after disabling and destroying its behaviours.
  void destroy(Object& object);
  void destroy(Behaviour& behaviour);

  /// Saves the store and asks the window to close.
  void quit();

  /// Behaviours called every frame: for tests and benchmarks.
  std::size_t liveBehaviourCount() const;

 private:
  friend class Object;
  friend class Behaviour;
  friend class SceneManager;

  enum List { kFixedList, kUpdateList, kLateList, kListCount };
  // The callback whose override puts a behaviour on each list.
  static const std::uint8_t kListCallbacks[kListCount];

  void addSubsystem(std::unique_ptr<Subsystem> system, std::type_index type);
  // Lifecycle of one behaviour, called as its object or its own switch changes.
  void refreshBehaviour(Behaviour& b);
  void track(Behaviour& b);
  void untrack(Behaviour& b);
  template <class F>
  void runList(List list, F&& call);
  void runStarts();
  void removeDestroyed();
  void destroyNow(Object& object);
  void destroyNow(Behaviour& b);
  // onDestroy for the components of an object already hidden for removal; off every list.
  void destroyComponents(Object& o);
  void unloadScene(Scene& scene);
  template <class F>
  void eachSubsystem(F&& f);

  struct Entry {
    std::type_index type;
    std::unique_ptr<Subsystem> system;
  };

  Time time_;
  Input input_;
  ProgressStore store_;
  Scheduler scheduler_;
  AppServices app_;
  Random random_;
  std::vector<Entry> subsystems_;
  std::vector<Behaviour*> lists_[kListCount];
  std::vector<Behaviour*> pendingStart_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Behaviour>> destroyBehaviours_;
  // Scratch space of removeDestroyed and destroyNow, kept to spare frames allocations.
  std::vector<Ref<Object>> destroyingObjects_;
  std::vector<Ref<Behaviour>> destroyingBehaviours_;
  std::vector<Object*> subtree_;
  bool listsHaveHoles_ = false;
  float masterVolume_ = 1;
  SceneManager scenes_;
};

}  // namespace cb
