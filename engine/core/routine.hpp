#pragma once

#include <coroutine>
#include <cstddef>
#include <utility>

namespace cb {

/// What a timed routine waits for before it goes on.
struct Wait {
  enum class Kind { Frame, ScaledSeconds, RealSeconds };
  Kind kind = Kind::Frame;
  float seconds = 0;
};

/// Waits `seconds` of scaled game time (stands still while the time scale is 0).
inline Wait waitSeconds(float seconds) { return {Wait::Kind::ScaledSeconds, seconds}; }
/// Waits `seconds` of real time, whatever the time scale.
inline Wait waitRealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
/// Waits until the next frame.
inline Wait nextFrame() { return {Wait::Kind::Frame, 0}; }

/// A timed routine: a coroutine that `co_await`s waits. Start it with
/// Behaviour::startRoutine; the scheduler resumes it when its wait has ended.
class Routine {
 public:
  struct promise_type {
    Wait wait;
    // A routine may stop itself (hide its object, say) while it runs: its frame cannot be
    // freed under it, so the stop is kept until it next suspends.
    bool resuming = false;
    bool stopAsked = false;
    // A flashing light starts a routine every few frames: frames are kept for the next
    // routine of their size instead of going back to the heap each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(Wait w) {
      wait = w;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over to whoever runs it.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace cb
