/*
 * Finds widgets by the operation their calls name. Each public search hands firstShown a test on a
 * widget's call list and gets the object of the first match in the scene index, or null.
 */
#include "tools/bot/screen.hpp"

#include <variant>
#include <vector>

#include "engine/core/calls.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"
#include "tools/bot/scene_index.hpp"

namespace bot {
namespace {

// An argument holding neither an int nor a float counts as 0, so a search for 0 matches it too.
float numberOf(const cb::Arg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  if (const float* f = std::get_if<float>(&arg)) return *f;
  return 0;
}

int signOf(float v) { return (v > 0) - (v < 0); }

// Whether the list calls `op`, with an argument that `fits`.
template <class Fits>
bool calls(const std::vector<cb::Call>& list, std::string_view op, Fits&& fits) {
  for (const cb::Call& call : list)
    if (call.op && call.op->name == op && fits(call.arg)) return true;
  return false;
}

template <class T, class Match>
cb::Object* firstShown(SceneIndex& scene, Match&& match) {
  // The index skips objects that are not active; the component's own switch is checked here.
  T* found = scene.find<T>([&](const T& t) { return t.enabled() && match(t); });
  return found ? &found->object() : nullptr;
}

}  // namespace

cb::Object* buttonCalling(SceneIndex& scene, std::string_view op) {
  return firstShown<cb::Button>(scene, [&](const cb::Button& b) {
    return b.interactable && calls(b.onClick, op, [](const cb::Arg&) { return true; });
  });
}

cb::Object* buttonCalling(SceneIndex& scene, std::string_view op, int arg) {
  return firstShown<cb::Button>(scene, [&](const cb::Button& b) {
    return b.interactable &&
           calls(b.onClick, op, [&](const cb::Arg& a) { return numberOf(a) == arg; });
  });
}

// `sign` must be -1, 0 or 1: an argument of -0.5 gives -1, and a `sign` of 2 matches nothing.
cb::Object* pressCalling(SceneIndex& scene, std::string_view op, int sign) {
  return firstShown<cb::PointerEvents>(scene, [&](const cb::PointerEvents& p) {
    return calls(p.onPointerDown, op,
                 [&](const cb::Arg& a) { return signOf(numberOf(a)) == sign; });
  });
}

}  // namespace bot
