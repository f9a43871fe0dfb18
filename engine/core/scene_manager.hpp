#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class Scene;
class World;

struct SceneEntry {
  std::string name;
  std::string file;  // relative to the content folder
};

/// The build list and the scene being played. Loads happen at the start of a frame: "at once"
/// at the start of the next one, "in the background" after a loading phase of one more frame
/// during which the old scene keeps running.
class SceneManager {
 public:
  /// Fills a not yet live scene from its entry; returns false (having logged why) on failure.
  using Builder = std::function<bool(const SceneEntry&, Scene&)>;
  /// Told the name of each scene whose builder failed, after its error lines; the scene then
  /// starts empty.
  using RefusedListener = std::function<void(const std::string& sceneName)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  void setBuildList(std::vector<SceneEntry> entries);
  const std::vector<SceneEntry>& buildList() const { return entries_; }
  void setBuilder(Builder builder) { builder_ = std::move(builder); }
  void setRefusedListener(RefusedListener listener) { refused_ = std::move(listener); }
  /// Build number of a scene name, or -1.
  int buildIndexOf(std::string_view name) const;

  /// Each returns false and logs an error line, changing nothing, for an unknown scene.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  bool loadSceneAsync(std::string_view name);
  bool loadSceneAsync(int buildIndex);

  Scene& activeScene() { return *active_; }
  const Scene& activeScene() const { return *active_; }
  /// Build number of the scene being played; -1 for a scene made in code.
  int activeBuildIndex() const;
  const std::string& activeSceneName() const;
  bool changePending() const { return pending_.index >= 0; }

  /// Frame step 1: carries out a change asked for earlier. Returns whether the scene changed.
  bool applyPendingChange();

 private:
  struct Pending {
    int index = -1;
    bool background = false;
    std::unique_ptr<Scene> staged;
  };
  bool request(int index, bool background);
  std::unique_ptr<Scene> build(int index);

  World& world_;
  std::vector<SceneEntry> entries_;
  Builder builder_;
  RefusedListener refused_;
  std::unique_ptr<Scene> active_;
  Pending pending_;
};

}  // namespace cb
