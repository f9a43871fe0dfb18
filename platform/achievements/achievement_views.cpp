/*
 * Fills the achievements and leaderboard screens from the service's configuration and stored
 * values. Each derived present runs the shared one first for the sign-in line, then writes its own
 * texts. Nothing refreshes them afterwards, since update only watches for the back key. Close
 * destroys nothing itself: it asks the service for no screen and leaves the removal to it.
 */
#include "platform/achievements/achievement_views.hpp"

#include <cmath>
#include <string>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/io/clone_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"
#include "platform/achievements/achievement_service.hpp"

namespace cb {

namespace {

void setText(Object& row, const char* child, std::string value) {
  if (Object* o = row.findChild(child))
    if (Text* t = o->getComponent<Text>()) t->text = std::move(value);
}

}  // namespace

std::string groupedDigits(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the right, so an inserted comma does not shift the places still to come: 1234567
  // gets one at 4, then one at 1, giving 1,234,567. Stopping above 0 keeps 123 from getting a
  // leading comma.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
  return value < 0 ? "-" + digits : digits;
}

AchievementService& AchievementScreenView::service() const {
  return world().service<AchievementService>();
}

void AchievementScreenView::present(const AchievementService& s) {
  if (Text* t = status.get())
    t->text = s.signedIn() ? "Signed in on this device" : "Sign-in failed: the service is offline";
}

void AchievementScreenView::update() {
  if (world().input().backPressed()) Close();
}

void AchievementScreenView::Close() { service().showScreen(AchievementService::Screen::None); }

void AchievementsView::present(const AchievementService& s) {
  AchievementScreenView::present(s);
  Object* rows = list.get();
  Object* original = rowTemplate.get();
  if (!rows || !original) return;
  const auto& achievements = s.config().achievements;
  for (std::size_t i = 0; i < achievements.size(); ++i) {
    const AchievementInfo& a = achievements[i];
    const double progress = s.progress(a.id);
    Object& row = cloneObject(*original, rows);
    row.setName(a.id);
    // With a step of -100 the third row stands at -200.
    if (Widget* w = row.getComponent<Widget>()) w->anchoredPosition.y = rowStep * float(i);
    setText(row, "Title", a.title);
    setText(row, "Description", a.description);
    // Rounded down, so 99.9 reads 99% while the Done badge is still off; 100% and the badge appear
    // together.
    setText(row, "Percent", std::to_string(int(std::floor(progress))) + "%");
    if (Object* fill = row.findChild("Bar/Fill"))
      if (Image* bar = fill->getComponent<Image>()) bar->setFillAmount(float(progress / 100));
    if (Object* done = row.findChild("Badge/Done")) done->setActive(progress >= 100);
    row.setActive(true);
  }
}

void LeaderboardView::present(const AchievementService& s) {
  AchievementScreenView::present(s);
  const auto& boards = s.config().leaderboards;
  // Without a board the texts already in the prefab stay. Otherwise only the first configured
  // board is shown.
  if (boards.empty()) return;
  if (Text* t = board.get()) t->text = boards.front().title;
  if (Text* t = best.get()) t->text = groupedDigits(s.bestScore(boards.front().id));
}

CB_REGISTER(AchievementScreenView) {
  CB_FIELD(c, status);
  CB_OP(c, Close);
}

CB_REGISTER(AchievementsView) {
  c.base<AchievementScreenView>();
  CB_FIELD(c, list);
  CB_FIELD(c, rowTemplate);
  CB_FIELD(c, rowStep);
}

CB_REGISTER(LeaderboardView) {
  c.base<AchievementScreenView>();
  CB_FIELD(c, board);
  CB_FIELD(c, best);
}

}  // namespace cb
