/*
 * Lets callers act on scene objects without checking first: an unset reference or an unknown name
 * makes the call do nothing, with no log line. The sound functions share soundOf(), which searches
 * the scene anew on each call.
 */
#include "game/state/scene_objects.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"

namespace game {

namespace {

// Null both when no object has the name and when the object has no audio source.
cb::AudioSource* soundOf(cb::World& world, std::string_view objectName) {
  cb::Object* holder = world.scene().find(objectName);
  return holder ? holder->getComponent<cb::AudioSource>() : nullptr;
}

}  // namespace

void setShown(const cb::Ref<cb::Object>& object, bool shown) {
  if (cb::Object* o = object.get()) o->setActive(shown);
}

bool shownSelf(const cb::Ref<cb::Object>& object) {
  const cb::Object* o = object.get();
  return o && o->activeSelf();
}

void setText(const cb::Ref<cb::Text>& text, std::string_view value) {
  if (cb::Text* t = text.get()) t->text.assign(value);
}

void playSoundOf(cb::World& world, std::string_view objectName) {
  if (cb::AudioSource* s = soundOf(world, objectName)) s->play();
}

void stopSoundOf(cb::World& world, std::string_view objectName) {
  if (cb::AudioSource* s = soundOf(world, objectName)) s->stop();
}

}  // namespace game
