#pragma once

#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace cb {

class LensFlare;
class MeshRenderer;

/// The lamps of a "signal" model: red, amber and green, lit by what `state` shows. Code and
/// click lists switch it (ShowRed, ShowAmber, ShowGreen, SwitchOff); with `cycle` set it runs
/// round green, amber, red and red with amber by itself on the scaled clock, `offset` seconds
/// into its round, so the signals of a junction can take turns.
class TrafficSignal : public Behaviour {
 public:
  enum class State { Red, Amber, Green, RedAmber, Off };

  State state = State::Red;
  bool cycle = false;
  float greenTime = 10;
  float amberTime = 3;
  float redTime = 12;
  float redAmberTime = 1.5f;
  float offset = 0;

  void ShowRed() { show(State::Red); }
  void ShowAmber() { show(State::Amber); }
  void ShowGreen() { show(State::Green); }
  void SwitchOff() { show(State::Off); }
  void show(State s);

  void awake() override;
  void update() override;

 private:
  struct Lamp {
    Ref<MeshRenderer> lens;
    Ref<LensFlare> glow;
  };
  void light();

  std::array<Lamp, 3> lamps_;  // red, amber, green
  float clock_ = 0;
  State shown_ = State::Off;
  bool lit_ = false;  // the lamps show `state`
};

}  // namespace cb
