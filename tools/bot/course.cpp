#include "tools/bot/course.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/arcade/game_manager.hpp"

namespace bot {
namespace {

constexpr float kDeckEnd = 1.5f;   // metres short of each end of a deck
constexpr float kPastFinish = 12;  // metres driven on through the finish
constexpr float kFlat = 1;         // a deck is a slab at most this thick; walls are taller
constexpr float kLong = 1.5f;      // a deck is this many times longer than wide; a pad is not

Ground placeOf(const cb::Object& o) { return onGround(o.transform().position()); }

const cb::Object* shownChild(const cb::Object& parent) {
  for (const cb::Object* c : parent.children())
    if (c->activeInHierarchy()) return c;
  return nullptr;
}

}  // namespace

std::vector<Ground> courseRoute(cb::World& world) {
  const auto* manager = world.scene().findObjectOfType<game::game_manager>();
  if (!manager || !manager->imposible_levels || !manager->cars) return {};
  const cb::Object* course = shownChild(*manager->imposible_levels);
  const cb::Object* car = manager->cars->child(0);
  if (!course || !car) return {};
  std::vector<Ground> route{placeOf(*car)};
  for (const cb::Object* piece : course->children()) {
    if (piece->compareTag("stuntfinalposition")) {
      const Ground finish = placeOf(*piece);
      const Ground on = unit(finish - route.back());
      route.push_back(finish);
      route.push_back(finish + on * kPastFinish);
      return route;
    }
    // The fixed slabs the car drives on; barriers have bodies and are knocked away.
    const auto* slab = piece->getComponent<cb::BoxCollider>();
    if (!slab || slab->isTrigger || slab->size.y > kFlat || piece->getComponent<cb::Rigidbody>())
      continue;
    const Ground centre = placeOf(*piece);
    const Ground along = unit(onGround(piece->transform().forward()));
    // A square pad joins two decks at a turn: through its middle. A deck: along its length.
    const float half =
        slab->size.z < kLong * slab->size.x ? 0 : std::max(slab->size.z * 0.5f - kDeckEnd, 0.0f);
    for (const Ground p : {centre - along * half, centre + along * half})
      // Nothing behind the car of the deck it starts on, and a pad's middle once.
      if (dot(p - route.back(), along) > 0.5f || (half == 0 && p == centre && route.back() != p))
        route.push_back(p);
  }
  return {};  // a course without a finish cannot be won
}

}  // namespace bot
