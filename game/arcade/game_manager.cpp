/*
 * Sets up the arcade level in awake, then serves its buttons. The stored level number picks the
 * course, and course_ then selects both the start marker and the course to show, so it must be set
 * before either is used. Buttons that change the scene go through leave(), which names the
 * operation to run a moment later; finishedAll_ carries the choice made in next_after_complete
 * over to that later step.
 */
#include "game/arcade/game_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "game/arcade/car_selection.hpp"
#include "game/arcade/screen_change.hpp"
#include "game/frontend/wiring.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {
constexpr int kInPlayPlacement = 3;
// Where the paintable body sits in the car: child 16 of the car's child 1.
constexpr std::size_t kBodyHolder = 1;
constexpr std::size_t kBodyPart = 16;

// A negative index gives null here, since the cast would turn -1 into a huge number.
cb::Object* childOf(const cb::Ref<cb::Object>& holder, int index) {
  const cb::Object* o = holder.get();
  return o && index >= 0 ? o->child(static_cast<std::size_t>(index)) : nullptr;
}
}  // namespace

int game_manager::courseCount() const {
  const cb::Object* courses = imposible_levels.get();
  return courses ? static_cast<int>(courses->childCount()) : 0;
}

int game_manager::chooseCourse() const {
  const int level = read(world().store(), keys::level_number);
  const int count = courseCount();
  if (level >= 0 && level < count) return level;
  cb::logWarning("\"level_number\" ", level, " has no course of the ", count,
                 "; the last one is played");
  // With 10 courses, level 12 plays course 9. With no courses this is -1, for which childOf gives
  // null, so no car is placed and no course shown.
  return count - 1;
}

void game_manager::awake() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) {
    ads->SceneIndex = kInPlayPlacement;
    ads->HideBanner();
  }
  reportUnwired(*this);
  const std::size_t markers = start_position ? start_position->childCount() : 0;
  // A mismatch is only logged: a course without a marker leaves the car where the scene has it.
  if (markers != static_cast<std::size_t>(courseCount()))
    cb::logError("'", object().path(), "': ", courseCount(), " courses but ", markers,
                 " start markers");
  course_ = chooseCourse();
  paint();
  if (cb::Object* car = childOf(cars, 0)) place(*car);
  if (cb::Object* shown = childOf(imposible_levels, course_)) shown->setActive(true);
}

void game_manager::start() { gameinstanse = this; }

void game_manager::paint() {
  cb::Object* car = childOf(cars, 0);
  cb::Object* holder = car ? car->child(kBodyHolder) : nullptr;
  cb::Object* body = holder ? holder->child(kBodyPart) : nullptr;
  cb::MeshRenderer* renderer = body ? body->getComponent<cb::MeshRenderer>() : nullptr;
  // The counter is static and starts at 0, so a level entered without the car screen uses the
  // first paint.
  const int chosen = car_selection::counter;
  const bool known = chosen >= 0 && chosen < static_cast<int>(cars_material.size());
  const cb::MeshRenderer* paint = known ? cars_material[std::size_t(chosen)].get() : nullptr;
  if (!renderer || !paint) {
    cb::logError("'", object().path(), "': no body to paint or no paint for car ", chosen,
                 "; the car keeps its colour");
    return;
  }
  renderer->material() = paint->material();
}

void game_manager::place(cb::Object& car) {
  cb::Object* marker = childOf(start_position, course_);
  if (!marker) return;
  car.transform().setPosition(marker->transform().position());
  car.transform().setLocalRotation(marker->transform().localRotation());
  if (cb::Rigidbody* body = car.getComponent<cb::Rigidbody>()) {
    // Without this the car would carry the speed of its fall away from the marker.
    body->setVelocity({});
    body->setAngularVelocity({});
  }
}

void game_manager::reset_position() {
  cb::Object* car = childOf(cars, 0);
  if (!car) return;
  // Placed before it is shown, so a hidden car reappears at the marker and not where it fell.
  place(*car);
  car->setActive(true);
}

void game_manager::leave(const char* step) {
  // Undoes the 0 set by pause_btn, so that a pause does not last into the next scene.
  world().time().setTimeScale(1);
  changeScreenSoon(*this, loading, step);
}

void game_manager::next_btn() { leave("load_scene"); }
void game_manager::load_scene() { world().scenes().loadScene(scenes::ArcadeMainMenu); }

void game_manager::restart_btn() { leave("reload_scene"); }
// The stored level number is untouched, so awake picks the same course again.
void game_manager::reload_scene() { world().scenes().loadScene(scenes::GamePlay); }

void game_manager::next_after_complete() {
  cb::ProgressStore& store = world().store();
  const int next = following(read(store, keys::level_number));
  // Past the last course there is none to play: the level list, every course open, instead.
  finishedAll_ = next >= courseCount();
  // Written before the scene loads, because the new manager's awake reads it. With 10 courses a
  // next of 10 is not written, and the store keeps the level just finished.
  if (!finishedAll_) write(store, keys::level_number, next);
  leave("load_plus_scene");
}

void game_manager::load_plus_scene() {
  world().scenes().loadScene(finishedAll_ ? scenes::ArcadeLevelSelection : scenes::GamePlay);
}

void game_manager::pause_btn() { world().time().setTimeScale(0); }

CB_REGISTER(game_manager) {
  CB_FIELD(c, cars);
  CB_FIELD(c, start_position);
  CB_FIELD(c, imposible_levels);
  CB_FIELD(c, loading);
  CB_FIELD(c, cars_material);
  CB_OP(c, reset_position);
  CB_OP(c, next_btn);
  CB_OP(c, load_scene);
  CB_OP(c, restart_btn);
  CB_OP(c, reload_scene);
  CB_OP(c, next_after_complete);
  CB_OP(c, load_plus_scene);
  CB_OP(c, pause_btn);
}

}  // namespace game
