#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/behaviour.hpp"

namespace game {

/// Connects the game to the achievements and leaderboard service: signs the player in when
/// the scene starts, unlocks the three achievements, posts the score and opens the service's
/// screens. The identifiers come from the service's configuration, in its order.
class Manager : public cb::Behaviour {
 public:
  static constexpr std::int64_t kScore = 12345;

  void start() override;
  void unlockachievment();
  void unlockachievment1();
  void unlockachievment2();
  void PostScore();
  void ShowAchievement();
  void ShowLeaderBoard();
  void SwitchScene();

 private:
  void unlock(std::size_t which);
};

}  // namespace game
