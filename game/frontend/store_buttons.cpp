/*
 * Two small components attach a click listener to the button on their own object when they start,
 * and keep that button in their field.
 */
#include "game/frontend/store_buttons.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/services/quillop_ads.hpp"

namespace game {

namespace {

// Binds the button on `owner`'s object to an operation of the facade that is current now.
cb::Button* bindToFacade(cb::Behaviour& owner, void (QuillopAds::*operation)()) {
  cb::Button* button = owner.object().getComponent<cb::Button>();
  // The null result leaves the caller's field empty, with no listener added.
  if (!button) {
    cb::logError("'", owner.object().path(), "': ", owner.classInfo()->name,
                 " needs a button on its own object");
    return nullptr;
  }
  // The reference is taken once, at binding, and checked at each click: if it is empty the click
  // does nothing.
  button->clickListeners.add(
      [facade = cb::Ref<QuillopAds>(QuillopAds::Instance(owner.world())), operation] {
        if (QuillopAds* ads = facade.get()) (ads->*operation)();
      });
  return button;
}

}  // namespace

void RateUS::start() { RateUSButton = bindToFacade(*this, &QuillopAds::RateUs); }

void MoreGames::start() { MoreAppsButton = bindToFacade(*this, &QuillopAds::MoreApps); }

CB_REGISTER(RateUS) { CB_FIELD(c, RateUSButton); }

CB_REGISTER(MoreGames) { CB_FIELD(c, MoreAppsButton); }

}  // namespace game
