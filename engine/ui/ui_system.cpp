/*
 * Lays out the canvases into placed_, a flat back-to-front list that serves both drawing and hit
 * testing. Drawing walks it forwards; hit() walks it backwards to find the topmost graphic. The
 * list is rebuilt for each of these queries, so it reflects changes made by handlers in between.
 * Pointer events go through route(), which ties each pointer to a slot in presses_ from down to
 * up, so drags and the release reach the object that took the press.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace cb {
namespace {

std::size_t rootIndex(const Object& object) {
  const Object* root = &object;
  while (root->parent()) root = root->parent();
  const auto& roots = object.scene().roots();
  return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), root) - roots.begin());
}

bool hasHandler(const Object& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}

// By index: a handler may add components to its object.
template <class F>
void eachHandler(Object& object, F&& f) {
  // The size is read again on each turn, so handlers added meanwhile are visited too. One disabled
  // by an earlier handler is skipped.
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i]->isActiveAndEnabled())
      if (auto* h = dynamic_cast<PointerHandler*>(components[i].get())) f(*h);
}

// What of an object matters to the layout, found in one pass: casts dominate its cost.
struct Parts {
  const Widget* widget = nullptr;
  Graphic* graphic = nullptr;
  bool canvas = false;
};
// Keeps the first widget and the first graphic found. Disabled components count here;
// layoutObject() checks the graphic's state itself.
Parts partsOf(const Object& object) {
  Parts p;
  for (const auto& c : object.components()) {
    if (c->destroyPending()) continue;
    if (auto* w = dynamic_cast<const Widget*>(c.get())) {
      if (!p.widget) p.widget = w;
    } else if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      if (!p.graphic) p.graphic = g;
    } else if (dynamic_cast<const Canvas*>(c.get())) {
      p.canvas = true;
    }
  }
  return p;
}
}  // namespace

void UiSystem::setScreenSize(Vec2 pixels) {
  // Written as a negated test so that NaN is refused too.
  if (!(pixels.x > 0 && pixels.y > 0)) {
    logError("screen size ", pixels.x, "x", pixels.y, " is not positive; keeping ", screen_.x, "x",
             screen_.y);
    return;
  }
  screen_ = pixels;
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

// The list holds plain pointers, so a canvas must be taken out before it is destroyed.
void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::layoutAll() {
  placed_.clear();
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    // Canvases of equal sortOrder follow the order of their root objects in the scene.
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return rootIndex(a->object()) < rootIndex(b->object());
  });
  for (Canvas* canvas : canvases_)
    layoutObject(canvas->object(), canvas->frame(), partsOf(canvas->object()).graphic);
}

// Adds the object before its children, so children are drawn over their parent and later siblings
// over earlier ones.
void UiSystem::layoutObject(Object& object, const Frame& frame, Graphic* graphic) {
  if (graphic && graphic->isActiveAndEnabled()) placed_.push_back({graphic, frame});
  for (Object* child : object.children()) {
    if (!child->activeInHierarchy()) continue;
    const Parts p = partsOf(*child);
    // A nested canvas is laid out from canvases_ with its own frame; descending here would place
    // its graphics twice.
    if (p.canvas) continue;
    // An object without a widget passes its parent's frame on to its children.
    layoutObject(*child, p.widget ? layout::child(*p.widget, frame) : frame, p.graphic);
  }
}

Graphic* UiSystem::hit(Vec2 screenPoint) {
  layoutAll();
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
    if (it->graphic->raycastTarget && it->frame.contains(screenPoint)) return it->graphic;
  return nullptr;
}

Object* UiSystem::receiverOf(Graphic* graphic) const {
  for (Object* o = graphic ? &graphic->object() : nullptr; o; o = o->parent()) {
    // Tested before the canvas check, so a handler on the canvas object itself can still receive.
    // The search goes no higher than that canvas.
    if (hasHandler(*o)) return o;
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

Object* UiSystem::widgetUnder(Vec2 screenPoint) {
  Graphic* g = hit(screenPoint);
  return g ? &g->object() : nullptr;
}

Object* UiSystem::receiverUnder(Vec2 screenPoint) { return receiverOf(hit(screenPoint)); }

std::optional<Vec2> UiSystem::centerOf(const Object& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  const Object* root = &object;
  while (root && !root->getComponent<Canvas>()) root = root->parent();
  if (!root) return std::nullopt;
  return layout::of(object).screenCenter();
}

void UiSystem::collectDrawables(std::vector<UiDrawItem>& out) {
  out.clear();
  layoutAll();
  for (const Placed& p : placed_) {
    const auto* image = dynamic_cast<const Image*>(p.graphic);
    const auto* text = dynamic_cast<const Text*>(p.graphic);
    // Graphics of other kinds are not drawn, but hit() can still find them.
    if (!image && !text) continue;
    out.push_back(
        {p.graphic, image, text, p.frame.corners(), p.graphic->drawColor(), p.frame.pixelScale()});
  }
}

UiSystem::Press* UiSystem::pressOf(int id) {
  for (Press& p : presses_)
    if (p.id == id) return &p;
  return nullptr;
}

void UiSystem::input(World& world) {
  for (const PointerEvent& e : world.input().events()) route(e);
}

void UiSystem::route(const PointerEvent& e) {
  Press* press = pressOf(e.id);
  if (e.phase == PointerPhase::Down) {
    if (press) {
      // A finger that went down again without coming up: end its old press first.
      route({e.id, PointerPhase::Up, press->last});
      press = nullptr;
    }
    for (Press& p : presses_)
      if (p.id < 0) {
        press = &p;
        break;
      }
    // With all slots taken the press is dropped, and its later moves and release find no slot.
    if (!press) return;
    Object* receiver = receiverOf(hit(e.position));
    *press = {e.id, receiver, e.position, e.position};
    if (receiver)
      eachHandler(*receiver, [&](PointerHandler& h) {
        h.pointerDown({e.id, e.position, {}, e.position});
      });
    return;
  }
  if (!press) return;
  // The delta must be taken before last is overwritten: from (100, 100) to (110, 95) it is (10,
  // -5).
  const PointerData data{e.id, e.position, e.position - press->last, press->pressPosition};
  press->last = e.position;
  // Null if nothing took the press or the receiver is gone.
  Object* receiver = press->receiver.get();
  if (e.phase == PointerPhase::Move) {
    if (receiver) eachHandler(*receiver, [&](PointerHandler& h) { h.drag(data); });
    return;
  }
  // Freed before the handlers run, so that the press is already over while they do.
  press->id = -1;
  press->receiver.reset();
  if (!receiver) return;
  eachHandler(*receiver, [&](PointerHandler& h) { h.pointerUp(data); });
  // Released: a pressed button is back to full size before it is asked whether the finger is
  // still on it.
  if (receiverOf(hit(e.position)) == receiver)
    eachHandler(*receiver, [&](PointerHandler& h) { h.click(data); });
}

void UiSystem::sceneUnloading(World&) {
  // Drops the presses without sending pointerUp. A finger still down is ignored until it goes down
  // again.
  for (Press& p : presses_) p = {};
}

}  // namespace cb
