#include "game/level/forfreemodetiming.hpp"

#include "engine/core/register.hpp"
#include "game/state/scene_objects.hpp"

namespace game {

void Forfreemodetiming::onEnable() {
  isfreemode = true;
  setShown(adpanel, false);
  instance = this;
  setText(adpaneltext, " ");
}

// Free-mode timing belongs to the scene that holds it: once that scene is gone, a numbered
// level's timer must fail it again.
void Forfreemodetiming::onDestroy() {
  if (instance == this) isfreemode = false;
}

void Forfreemodetiming::OnDisables() { setShown(adpanel, false); }

CB_REGISTER(Forfreemodetiming) {
  CB_FIELD(c, adpanel);
  CB_FIELD(c, adpaneltext);
  CB_OP(c, OnDisables);
}

}  // namespace game
