#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace cbtest {

/// Stands in for game behaviours that widgets call by name.
class UiRecorder : public cb::Behaviour {
 public:
  std::vector<std::string> calls;
  float race = 0;
  bool on = false;

  void Clicked() { calls.push_back("Clicked"); }
  void Named(const std::string& s) { calls.push_back(s); }
  void SetRaceInput(float v) { race = v; }
  void SetOn(bool v) { on = v; }
};

}  // namespace cbtest
