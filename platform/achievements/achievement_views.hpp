#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace cb {

class AchievementService;

/// What the service's two screens share: a line that says whether the player is signed in,
/// and a close button (or the back key) that puts the screen away.
class AchievementScreenView : public Behaviour {
 public:
  Ref<Text> status;

  /// Called by the service once, after the screen is built.
  virtual void present(const AchievementService& service);
  void update() override;
  void Close();

 protected:
  AchievementService& service() const;
};

/// The achievements screen: a row for each achievement with its progress, copied from a
/// hidden row template.
class AchievementsView : public AchievementScreenView {
 public:
  Ref<Object> list;
  /// Children: "Title", "Description", "Percent" (texts), "Bar/Fill" (an image), "Badge/Done"
  /// (shown once unlocked).
  Ref<Object> rowTemplate;
  float rowStep = -100;

  void present(const AchievementService& service) override;
};

/// The leaderboard screen: the board's title and the player's best score.
class LeaderboardView : public AchievementScreenView {
 public:
  Ref<Text> board;
  Ref<Text> best;

  void present(const AchievementService& service) override;
};

/// 12345 as "12,345".
std::string groupedDigits(long long value);

}  // namespace cb
