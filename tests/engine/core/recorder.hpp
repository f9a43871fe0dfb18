#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

// A behaviour that writes each callback it receives into a shared journal, prefixed with its
// object's name.
struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& line) { lines.push_back(line); }
  // Lines that start with `prefix`, in order.
  std::vector<std::string> with(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  void clear() { lines.clear(); }
};

class Recorder : public cb::Behaviour {
 public:
  Journal* journal = nullptr;
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void Step() { note("step"); }

 protected:
  void note(const char* what);
};
