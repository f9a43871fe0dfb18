/*
 * Hands out slots by index, reusing the most recently freed one before growing the table.
 */
#include "engine/core/handle.hpp"

namespace cb {

HandleTable& HandleTable::instance() {
  static HandleTable table;
  return table;
}

// Slot 0 stays empty so that a default reference is null.
HandleTable::HandleTable() : slots_(1) {}

std::uint32_t HandleTable::acquire(Tracked* target) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].target = target;
  return index;
}

void HandleTable::release(std::uint32_t index) {
  Slot& s = slots_[index];
  s.target = nullptr;
  // References keep the generation they were made with: once 1 becomes 2 here, a lookup with 1
  // gives null even after the slot is reused.
  ++s.generation;
  free_.push_back(index);
}

}  // namespace cb
