#include "engine/core/routine.hpp"

#include <sanitizer/asan_interface.h>

#include <array>
#include <exception>
#include <new>

#include "engine/core/log.hpp"

namespace cb {

namespace {

// Free frames by size in steps of 64 bytes; larger frames come from the heap each time.
class FramePool {
 public:
  static constexpr std::size_t kStep = 64, kClasses = 16;
  ~FramePool() {
    for (std::size_t c = 0; c < kClasses; ++c)
      while (Free* f = take(c)) ::operator delete(f);
  }
  static std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
  void* get(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (Free* f = take(c)) return f;
    return ::operator new((c + 1) * kStep);
  }
  void put(void* frame, std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator delete(frame);
    Free* f = static_cast<Free*>(frame);
    f->next = free_[c];
    free_[c] = f;
    // A frame used after its routine ended is still caught by the address sanitizer.
    ASAN_POISON_MEMORY_REGION(f, (c + 1) * kStep);
  }

 private:
  struct Free {
    Free* next;
  };
  Free* take(std::size_t c) {
    Free* f = free_[c];
    if (!f) return nullptr;
    ASAN_UNPOISON_MEMORY_REGION(f, (c + 1) * kStep);
    free_[c] = f->next;
    return f;
  }
  std::array<Free*, kClasses> free_{};
};

// Routines run on the thread of their world; each thread keeps its own frames.
thread_local FramePool framePool;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return framePool.get(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  framePool.put(frame, size);
}

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    logError("a timed routine failed: ", e.what());
  } catch (...) {
    logError("a timed routine failed");
  }
}

}  // namespace cb
