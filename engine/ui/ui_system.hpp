#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/input.hpp"
#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/ui/layout.hpp"

namespace cb {

class Canvas;
class Graphic;
class Image;
class Object;
class Text;
class World;

/// A graphic to draw this frame, back to front.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // one of these two is set
  const Text* text = nullptr;
  /// Bottom-left, top-left, top-right, bottom-right in screen pixels (top-left origin).
  std::array<Vec2, 4> corners;
  Color color;  // tint applied
  /// Screen pixels per canvas unit along the widget's x axis: font size × this is pixels.
  float pixelScale = 1;
};

/// The user interface of the running scene: the screen size, the canvases, and pointer
/// routing. In its input hook (before every other subsystem's) it hands this frame's pointer
/// events to the widgets; each pointer id is a finger of its own.
class UiSystem : public Subsystem {
 public:
  static constexpr int kOrder = -100;
  static constexpr Vec2 kDefaultScreen{1280, 720};

  explicit UiSystem(World&) {}
  int order() const override { return kOrder; }
  void input(World& world) override;
  void sceneUnloading(World& world) override;

  /// Set by the window; a size that is not positive is refused with an error line.
  void setScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screen_; }

  /// The topmost raycast graphic's object under a screen point, or null.
  Object* widgetUnder(Vec2 screenPoint);
  /// The object a pointer going down there would reach (see PointerHandler), or null.
  Object* receiverUnder(Vec2 screenPoint);
  /// The screen centre of an object's rectangle; nothing when it is hidden or on no canvas.
  std::optional<Vec2> centerOf(const Object& object);

  /// Fills `out` (cleared first) with what to draw, in drawing order.
  void collectDrawables(std::vector<UiDrawItem>& out);

  // Canvases sign themselves in and out.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

 private:
  struct Placed {
    Graphic* graphic;
    Frame frame;
  };
  struct Press {
    int id = -1;
    Ref<Object> receiver;
    Vec2 pressPosition;
    Vec2 last;
  };

  void layoutAll();
  void layoutObject(Object& object, const Frame& frame, Graphic* graphic);
  Graphic* hit(Vec2 screenPoint);
  Object* receiverOf(Graphic* graphic) const;
  void route(const PointerEvent& event);
  Press* pressOf(int id);

  Vec2 screen_ = kDefaultScreen;
  std::vector<Canvas*> canvases_;
  std::vector<Placed> placed_;
  std::array<Press, Input::kMaxPointers> presses_{};
};

}  // namespace cb
