#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace cb {

/// Entries that content names (models, animations, sounds), kept by the engine and filled by
/// the layers above it before main, through static `Listed` objects beside each entry.
template <class T>
class Catalogue {
 public:
  explicit Catalogue(std::string_view kind) : kind_(kind) {}

  /// A second entry of one name is refused with an error line: the first one stays.
  void add(std::string_view name, T entry) {
    const auto at = lowerBound(name);
    if (at != entries_.end() && at->first == name) {
      logError("two ", kind_, "s are named '", name, "'; the second is left out");
      return;
    }
    entries_.insert(at, {std::string(name), std::move(entry)});
  }
  const T* find(std::string_view name) const {
    const auto at = lowerBound(name);
    return at != entries_.end() && at->first == name ? &at->second : nullptr;
  }
  /// By name, in name order.
  const std::vector<std::pair<std::string, T>>& entries() const { return entries_; }
  std::vector<std::string_view> names() const {
    std::vector<std::string_view> out;
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
  }

 private:
  auto lowerBound(std::string_view name) const {
    return std::lower_bound(entries_.begin(), entries_.end(), name,
                            [](const auto& e, std::string_view n) { return e.first < n; });
  }

  std::string_view kind_;
  std::vector<std::pair<std::string, T>> entries_;
};

/// Adds an entry to a catalogue from a static object beside the entry:
/// `const Listed<ModelBuilder> kCrate(models(), "crate", buildCrate);`.
template <class T>
struct Listed {
  Listed(Catalogue<T>& catalogue, std::string_view name, T entry) {
    catalogue.add(name, std::move(entry));
  }
};

}  // namespace cb
