#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace cb {

class Collider;

/// The contacts of the last physics step, by collider pair: finds what began, goes on and
/// ended since the step before and calls the behaviours on both sides.
class ContactTracker {
 public:
  ContactTracker();
  /// Starts the list of this step's contacts.
  void begin() { current_.clear(); }
  /// A touching pair. `normal` points from b towards a; `relativeVelocity` is b's velocity
  /// relative to a's at the contact.
  void add(Collider& a, Collider& b, bool trigger, Vec3 point, Vec3 normal, Vec3 relativeVelocity);
  /// Compares this step's contacts with the last step's and delivers the differences:
  /// trigger exits, trigger enters, trigger stays, then collision enters.
  void deliver();
  /// Forgets every contact of `c`. Trigger contacts under way end with an exit to the other
  /// side (`toOther`) and to c's own side (`toSelf`, when c stays active but changes body):
  /// at once, or after the batch when a contact callback took c out.
  void leave(Collider& c, bool toOther, bool toSelf);

 private:
  struct Pair {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
  };
  // Left is an exit to side a alone, for a collider b that left.
  enum class Kind { Exit, Enter, Stay, Collide, Left };
  struct Event {
    Kind kind;
    Pair pair;
  };
  void queue(Kind kind, const Pair& p) { events_.push_back({kind, p}); }
  static void dispatch(const Event& e);
  static bool inSimulation(const Collider& c);

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Event> events_;
  bool delivering_ = false;
};

}  // namespace cb
