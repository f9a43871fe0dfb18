#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace cb {

/// Functions added at run time to a widget's event. A listener may add or remove listeners
/// while it is called; ones added then are first called at the next event.
template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;

  /// Returns an id for remove().
  int add(Fn fn) {
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void remove(int id) {
    for (auto& e : entries_)
      if (e.id == id) e.fn = nullptr;
    if (depth_ == 0) compact();
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.fn ? 1 : 0;
    return n;
  }

  void operator()(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (entries_[i].fn) entries_[i].fn(args...);
    if (--depth_ == 0) compact();
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  void compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> entries_;
  int lastId_ = 0;
  int depth_ = 0;
};

}  // namespace cb
