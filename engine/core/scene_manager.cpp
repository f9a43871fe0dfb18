/*
 * Switches scenes in two stages: a load call only records a request, and applyPendingChange
 * carries it out later. A request at once is built and swapped in by a single call; a background
 * one is built by the first call and swapped in by the next. Until the swap the old scene stays
 * active.
 */
#include "engine/core/scene_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace cb {
namespace {

void logUnknown(std::string_view name) {
  logError("cannot load scene '", printable(name), "': it is not in the build list");
}

void logUnknown(int buildIndex, std::size_t listed) {
  logError("cannot load scene number ", buildIndex, ": the build list has ", listed, " scenes");
}

}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world), active_(std::make_unique<Scene>(world, "Untitled", -1)) {
  // The starting scene has no build step, so it goes live here.
  active_->setLive();
}

SceneManager::~SceneManager() = default;

void SceneManager::setBuildList(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }

int SceneManager::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

int SceneManager::activeBuildIndex() const { return active_->buildIndex(); }
const std::string& SceneManager::activeSceneName() const { return active_->name(); }

bool SceneManager::request(int index, bool background) {
  // Also catches the -1 that buildIndexOf gives for an unknown name.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  // The latest request wins; a load that was being staged is dropped.
  pending_ = Pending{index, background, nullptr};
  return true;
}

bool SceneManager::loadScene(std::string_view name) {
  if (request(buildIndexOf(name), false)) return true;
  logUnknown(name);
  return false;
}

bool SceneManager::loadScene(int buildIndex) {
  if (request(buildIndex, false)) return true;
  logUnknown(buildIndex, entries_.size());
  return false;
}

bool SceneManager::loadSceneAsync(std::string_view name) {
  if (request(buildIndexOf(name), true)) return true;
  logUnknown(name);
  return false;
}

bool SceneManager::loadSceneAsync(int buildIndex) {
  if (request(buildIndex, true)) return true;
  logUnknown(buildIndex, entries_.size());
  return false;
}

std::unique_ptr<Scene> SceneManager::build(int index) {
  const SceneEntry& entry = entries_[static_cast<std::size_t>(index)];
  auto scene = std::make_unique<Scene>(world_, entry.name, index);
  // Without a builder the scene is simply left empty, which does not count as a failure.
  if (builder_ && !builder_(entry, *scene)) {
    logError("scene '", printable(entry.name), "' could not be built; it starts empty");
    // A failed builder may have left some objects behind, so a new scene replaces the half-filled
    // one.
    scene = std::make_unique<Scene>(world_, entry.name, index);
    if (refused_) refused_(entry.name);
  }
  return scene;
}

bool SceneManager::applyPendingChange() {
  if (pending_.index < 0) return false;
  if (pending_.background && !pending_.staged) {
    // The loading phase: build now, take over next frame.
    pending_.staged = build(pending_.index);
    return false;
  }
  Pending p = std::move(pending_);
  // Moving leaves the index as it was, so it is reset here or the same load would repeat. Doing it
  // before the build and unload keeps any request made during them for the next call.
  pending_ = Pending{};
  std::unique_ptr<Scene> next = p.staged ? std::move(p.staged) : build(p.index);
  world_.unloadScene(*active_);
  active_ = std::move(next);
  // Comes after the swap, so that code run by objects going live already gets the new scene from
  // activeScene().
  active_->setLive();
  return true;
}

}  // namespace cb
