#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// The coin balance of the reward screens, kept under "Coins". A win credits a random number
/// of coins, and the screen's counter runs up from the old balance to the new one.
class Coins_manager : public cb::Behaviour {
 public:
  static constexpr int kLeastWin = 100;
  static constexpr int kMostWin = 1499;
  /// Real seconds the counter takes to reach a new balance.
  static constexpr float kCountSeconds = 1.2f;

  /// Shows the balance; may be left unset.
  cb::Ref<cb::Text> coinsText;

  void start() override;
  void update() override;

  /// Credits kLeastWin to kMostWin coins, each as likely, by the world's chance.
  void OnWinCoins();
  int shownCoins() const { return shown_; }

 private:
  void show(int coins);

  int from_ = 0;
  int to_ = 0;
  int shown_ = 0;
  float counted_ = kCountSeconds;  // seconds into the count; done at kCountSeconds
};

/// Raises the coin reward each time its object is shown.
class GiveReward : public cb::Behaviour {
 public:
  void onEnable() override;
};

}  // namespace game
