#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace cb {
class Graphic;
}

namespace game {

/// Lets a finger drag a feed's content up and down inside the scroller's own rectangle, and
/// draws only the items that lie wholly inside it, since widgets are not clipped. On release
/// the list settles on a whole item.
class FeedScroller : public cb::Behaviour, public cb::PointerHandler {
 public:
  cb::Ref<cb::Object> content;
  /// The distance from one item to the next.
  float itemStep = 120;
  /// Canvas units per second the list settles at.
  float settleSpeed = 900;

  void drag(const cb::PointerData& e) override;
  void pointerDown(const cb::PointerData& e) override;
  void pointerUp(const cb::PointerData& e) override;
  void lateUpdate() override;

  /// How far the content is scrolled, 0 at the top.
  float offset() const { return offset_; }

 private:
  float reach() const;
  void place();

  float offset_ = 0;
  float settleTo_ = 0;
  bool held_ = false;
  std::vector<cb::Graphic*> graphics_;  // kept to spare frames allocations
};

}  // namespace game
