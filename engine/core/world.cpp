#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace cb {

const std::uint8_t World::kListCallbacks[kListCount] = {Behaviour::kFixedUpdate, Behaviour::kUpdate,
                                                        Behaviour::kLateUpdate};

World::World() : scenes_(*this) {}

World::~World() {
  unloadScene(scenes_.activeScene());
  scheduler_.clear();
}

void World::addSubsystem(std::unique_ptr<Subsystem> system, std::type_index type) {
  subsystems_.push_back({type, std::move(system)});
  std::stable_sort(subsystems_.begin(), subsystems_.end(), [](const Entry& a, const Entry& b) {
    return a.system->order() < b.system->order();
  });
}

template <class F>
void World::eachSubsystem(F&& f) {
  // By index: a subsystem may be made on first use during another's turn.
  for (std::size_t i = 0; i < subsystems_.size(); ++i) f(*subsystems_[i].system);
}

// The frame. Every step below runs in this order, every frame; tests and replays rely on it.
void World::frame(float realSeconds) {
  time_.beginFrame(realSeconds);

  // 1. A scene change asked for during the last frame.
  if (scenes_.applyPendingChange()) store_.flush();

  // 2. Input: devices have written the input state; subsystems route it (widgets).
  eachSubsystem([this](Subsystem& s) { s.input(*this); });

  // 3. Start, once, for every enabled behaviour that has not started.
  runStarts();

  // 4. Fixed steps: callbacks, then the simulation and its contacts.
  while (time_.beginFixedStep()) {
    runList(kFixedList, [](Behaviour& b) { b.fixedUpdate(); });
    eachSubsystem([this](Subsystem& s) { s.fixedStep(*this); });
    time_.endFixedStep();
  }

  // 5. Every-frame callbacks.
  runList(kUpdateList, [](Behaviour& b) { b.update(); });

  // 6. Steps scheduled by name and routines whose wait has ended.
  scheduler_.run(time_);

  // 7. Late callbacks (cameras follow their targets here).
  runList(kLateList, [](Behaviour& b) { b.lateUpdate(); });
  eachSubsystem([this](Subsystem& s) { s.lateFrame(*this); });

  // 8. Objects and behaviours destroyed during the frame.
  removeDestroyed();

  // 9. The progress store, if a write is due.
  store_.writeIfDue(time_.unscaledTime());

  // 10. Drawing (window mode only has a drawing subsystem).
  eachSubsystem([this](Subsystem& s) { s.draw(*this); });

  input_.endFrame();
  eachSubsystem([this](Subsystem& s) { s.frameEnd(*this); });
}

template <class F>
void World::runList(List list, F&& call) {
  std::vector<Behaviour*>& v = lists_[list];
  // Behaviours created during the pass are appended and wait for the next frame; destroyed
  // ones leave a hole until the end of the frame.
  const std::size_t count = v.size();
  constexpr std::size_t kAhead = 16;  // behaviours live apart in memory; fetch them early
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(v[i + kAhead]);
    Behaviour* b = v[i];
    if (b && b->live_ && b->started_) call(*b);
  }
}

void World::runStarts() {
  const std::size_t count = pendingStart_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b || !b->live_) continue;
    pendingStart_[i] = nullptr;
    if (b->started_) continue;
    b->started_ = true;
    b->start();
  }
  std::erase(pendingStart_, nullptr);
}

void World::refreshBehaviour(Behaviour& b) {
  const Object& o = *b.object_;
  if (!o.activeInHierarchy_) {
    if (b.live_) {
      b.live_ = false;
      b.onDisable();
    }
    if (b.awoken_) scheduler_.stopRoutines(b);
    return;
  }
  if (!b.awoken_) {
    b.awoken_ = true;
    track(b);
    b.awake();
    if (!o.activeInHierarchy_) return;  // awake hid its own object
  }
  const bool shouldLive = b.enabled_;
  if (shouldLive && !b.live_) {
    b.live_ = true;
    if (!b.started_) pendingStart_.push_back(&b);
    b.onEnable();
  } else if (!shouldLive && b.live_) {
    b.live_ = false;
    b.onDisable();
  }
}

void World::track(Behaviour& b) {
  for (int l = 0; l < kListCount; ++l)
    if (b.callbacks_ & kListCallbacks[l]) {
      b.listSlot_[l] = static_cast<std::uint32_t>(lists_[l].size());
      lists_[l].push_back(&b);
    }
}

void World::untrack(Behaviour& b) {
  if (!b.awoken_) return;
  for (int l = 0; l < kListCount; ++l)
    if (b.callbacks_ & kListCallbacks[l]) lists_[l][b.listSlot_[l]] = nullptr;
  std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
  scheduler_.cancel(b, {});
  scheduler_.stopRoutines(b);
  listsHaveHoles_ = true;
}

void World::destroy(Object& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  for (Object* child : object.children_) destroy(*child);
  if (!object.parent_ || !object.parent_->destroyPending_) destroyObjects_.push_back(&object);
}

void World::destroy(Behaviour& behaviour) {
  if (behaviour.destroyPending_) return;
  behaviour.destroyPending_ = true;
  destroyBehaviours_.push_back(&behaviour);
}

void World::setMasterVolume(float v) {
  if (std::isnan(v)) {
    logError("master volume NaN refused; it stays ", masterVolume_);
    return;
  }
  masterVolume_ = std::clamp(v, 0.0f, 1.0f);
}

void World::quit() {
  store_.flush();
  app_.quit();
}

void World::removeDestroyed() {
  // onDestroy may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyBehaviours_.empty()) {
    // Swapped, not moved, so that both keep their capacity from frame to frame.
    destroyingObjects_.swap(destroyObjects_);
    destroyingBehaviours_.swap(destroyBehaviours_);
    for (const Ref<Object>& r : destroyingObjects_)
      if (Object* o = r.get()) destroyNow(*o);
    for (const Ref<Behaviour>& r : destroyingBehaviours_)
      if (Behaviour* b = r.get()) destroyNow(*b);
    destroyingObjects_.clear();
    destroyingBehaviours_.clear();
  }
  if (!listsHaveHoles_) return;
  for (int l = 0; l < kListCount; ++l) {
    std::erase(lists_[l], nullptr);
    for (std::size_t i = 0; i < lists_[l].size(); ++i)
      lists_[l][i]->listSlot_[l] = static_cast<std::uint32_t>(i);
  }
  listsHaveHoles_ = false;
}

void World::destroyNow(Behaviour& b) {
  if (b.live_) {
    b.live_ = false;
    b.onDisable();
  }
  if (b.awoken_) b.onDestroy();
  untrack(b);
  Object& o = *b.object_;
  o.components_.erase(
      std::find_if(o.components_.begin(), o.components_.end(),
                   [&](const std::unique_ptr<Behaviour>& c) { return c.get() == &b; }));
  o.scene_->changed();
}

void World::destroyNow(Object& o) {
  // Disable the whole subtree first, then destroy its behaviours, children before parents.
  std::vector<Object*>& subtree = subtree_;
  subtree.assign(1, &o);
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Object* c : subtree[i]->children_) subtree.push_back(c);
  for (Object* x : subtree) x->removing_ = true;
  o.refreshActive();
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) destroyComponents(**it);
  o.scene_->remove(o, subtree);
}

void World::destroyComponents(Object& o) {
  for (auto& c : o.components_) {
    if (c->awoken_) c->onDestroy();
    untrack(*c);
  }
}

void World::unloadScene(Scene& scene) {
  eachSubsystem([this](Subsystem& s) { s.sceneUnloading(*this); });
  scene.forEachObject([](Object& o) { o.removing_ = true; });
  for (Object* root : scene.roots()) root->refreshActive();
  scene.forEachObject([this](Object& o) { destroyComponents(o); });
  destroyObjects_.clear();
  destroyBehaviours_.clear();
  removeDestroyed();
}

std::size_t World::liveBehaviourCount() const {
  std::size_t n = 0;
  for (const Behaviour* b : lists_[kUpdateList])
    if (b && b->live_) ++n;
  return n;
}

}  // namespace cb
