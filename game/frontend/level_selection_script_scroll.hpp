#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// A level list without locks or loading bar that leads to the environment screen.
class LevelSelectionScriptScroll : public cb::Behaviour {
 public:
  void start() override;
  /// `level` counts from 0.
  void LevelButtonClicked(int level);
  void BackButtonClicked();
};

}  // namespace game
