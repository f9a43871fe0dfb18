#include "tools/bot/screen.hpp"

#include <variant>
#include <vector>

#include "engine/core/calls.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"

namespace bot {
namespace {

float numberOf(const cb::Arg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  if (const float* f = std::get_if<float>(&arg)) return *f;
  return 0;
}

int signOf(float v) { return (v > 0) - (v < 0); }

bool calls(const std::vector<cb::Call>& list, std::string_view op, const int* sign) {
  for (const cb::Call& call : list)
    if (call.op && call.op->name == op && (!sign || signOf(numberOf(call.arg)) == *sign))
      return true;
  return false;
}

template <class T, class Match>
cb::Object* firstShown(cb::World& world, Match&& match) {
  std::vector<T*> found;
  world.scene().findObjectsOfType(found);
  for (T* t : found)
    if (t->enabled() && match(*t)) return &t->object();
  return nullptr;
}

}  // namespace

cb::Object* buttonCalling(cb::World& world, std::string_view op) {
  return firstShown<cb::Button>(
      world, [&](const cb::Button& b) { return b.interactable && calls(b.onClick, op, nullptr); });
}

cb::Object* pressCalling(cb::World& world, std::string_view op, int sign) {
  return firstShown<cb::PointerEvents>(
      world, [&](const cb::PointerEvents& p) { return calls(p.onPointerDown, op, &sign); });
}

}  // namespace bot
