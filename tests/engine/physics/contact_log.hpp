#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"

namespace cbtest {

/// Writes down every contact callback its object hears, with the other side's tag.
class ContactLog : public cb::Behaviour {
 public:
  std::vector<std::string> lines;
  std::vector<cb::Collision> hits;
  int stays = 0;

  void onTriggerEnter(cb::Collider& other) override { lines.push_back("enter " + other.tag()); }
  void onTriggerStay(cb::Collider&) override { ++stays; }
  void onTriggerExit(cb::Collider& other) override { lines.push_back("exit " + other.tag()); }
  void onCollisionEnter(const cb::Collision& c) override {
    lines.push_back("hit " + c.other->tag());
    hits.push_back(c);
  }
};

}  // namespace cbtest
