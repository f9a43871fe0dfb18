#pragma once

#include "engine/core/behaviour.hpp"

namespace cb {

/// Lines up the shown children of its widget in a row, centred, `spacing` canvas units apart,
/// each at its own width: a dialog shows one, two or three buttons by showing them, and the
/// row stays centred. The children keep their vertical placement.
class RowLayout final : public Behaviour {
 public:
  float spacing = 24;

  void onEnable() override { arrange(); }
  // Game code shows and hides children at any time; the row catches up before drawing.
  void lateUpdate() override { arrange(); }

 private:
  void arrange();
};

}  // namespace cb
