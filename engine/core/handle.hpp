#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace cb {

class Tracked;

/// Slots for everything a weak reference can name. A slot's generation grows each time it is
/// freed, so a reference taken before then reads as missing instead of dangling.
class HandleTable {
 public:
  static HandleTable& instance();

  std::uint32_t acquire(Tracked* target);
  void release(std::uint32_t index);
  Tracked* lookup(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.target : nullptr;
  }
  std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }

 private:
  HandleTable();
  struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

/// Base of objects and behaviours: owns a slot in the handle table for its lifetime.
class Tracked {
 public:
  Tracked() : handleIndex_(HandleTable::instance().acquire(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { HandleTable::instance().release(handleIndex_); }

  std::uint32_t handleIndex() const { return handleIndex_; }
  std::uint32_t handleGeneration() const {
    return HandleTable::instance().generation(handleIndex_);
  }

 private:
  std::uint32_t handleIndex_;
};

/// A weak reference to an object or a behaviour. It reads as null once its target is gone,
/// also after the scene that held it was unloaded.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) {
      index_ = static_cast<const Tracked*>(target)->handleIndex();
      generation_ = static_cast<const Tracked*>(target)->handleGeneration();
    }
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (index_ == 0) return nullptr;
    Tracked* t = HandleTable::instance().lookup(index_, generation_);
    return t ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { index_ = generation_ = 0; }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace cb
