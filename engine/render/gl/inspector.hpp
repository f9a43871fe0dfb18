#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/inspector_page.hpp"

namespace cb {

class Object;
class World;

/// The F1 overlay (Dear ImGui): the scene tree with active flags, the selected object's
/// transform, components and field values, the progress store, the time scale, a frame-time
/// graph, the renderer's counts and a page for each service.
class Inspector {
 public:
  Inspector(SDL_Window* window, SDL_GLContext context);
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  void toggle() { open_ = !open_; }
  bool isOpen() const { return open_; }
  /// Passes an event to the overlay; true when the overlay takes it from the game.
  bool handle(const SDL_Event& event);
  void recordFrame(float seconds);
  /// A line shown across the top of the window for a while, open or not.
  void notice(std::string text);
  /// Draws the overlay into the window's framebuffer, if it is open, and the notice.
  void draw(World& world);

 private:
  void sceneTree(World& world);
  void objectNode(Object& object);
  void selection();
  void store(World& world);
  void timing(World& world);
  // One page for every service that has one (ads, analytics, achievements …).
  void servicePages(World& world);
  void drawWindow(World& world);
  void drawNotice();

  static constexpr std::size_t kFrames = 240;
  std::array<float, kFrames> frameMs_{};
  std::size_t frameAt_ = 0;
  Ref<Object> selected_;
  std::vector<InspectorPage::Row> rows_;  // kept to spare the overlay's frames allocations
  bool open_ = false;
  std::string notice_;
  float noticeLeft_ = 0;  // seconds
};

}  // namespace cb
