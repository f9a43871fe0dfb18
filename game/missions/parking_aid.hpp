#pragma once

#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace cb {
class BoxCollider;
class Button;
class MeshRenderer;
class Rigidbody;
}  // namespace cb

namespace game {

/// Helps the driver into a bay. It sits on the bay beside the bay's own behaviour and paints
/// the bay's lines where its trigger box lies. While a bus is in the bay the lines glow from
/// red to green as the bus lines up, the parking bar holds while part of the bus is outside
/// the lines, and a view from above is shown on request.
///
/// It never holds a bar it cannot judge: a bay without a trigger box, a bus without a chassis
/// box, or a bus too big for the lines fills as the bay alone would fill it.
class ParkingAid : public cb::Behaviour {
 public:
  /// The object the lines are painted under (the bay's marker); the bay itself when empty.
  cb::Ref<cb::Object> outline;
  /// Width of each painted line, in metres.
  float lineWidth = 0.2f;
  /// Asks for the view from above; shown while a bus is driven in the bay. One button may
  /// serve every bay: a click reaches the aid whose bay holds the driven bus.
  cb::Ref<cb::Object> topViewButton;
  /// A camera above the bay looking down, drawn over the driving camera while shown.
  cb::Ref<cb::Object> topCamera;

  /// The guide's glow while no bus is in the bay.
  static constexpr cb::Color kIdle{1.0f, 0.86f, 0.2f, 1};
  static constexpr cb::Color kOutside{1, 0.12f, 0.08f, 1};
  static constexpr cb::Color kHalfway{1, 0.62f, 0.05f, 1};
  static constexpr cb::Color kAligned{0.15f, 1, 0.3f, 1};

  /// The lines' colour for an alignment: red, through amber, to green, at full brightness all
  /// the way (a plain blend of red and green is a muddy olive halfway).
  static cb::Color colourFor(float alignment);

  /// Whether the bay's bar should wait: a bus is in the bay, would fit its lines, and is
  /// not inside them.
  bool holdsBar() const;
  /// How well the bus in the bay lines up: 0 with any part of it outside the lines, 1 when
  /// it stands centred and straight.
  float alignment() const;
  bool busInBay() const { return bus_.get() != nullptr; }
  /// A bus is in the bay and driven, not parked or left.
  bool drivenInBay() const;

  /// Switches the view from above on or off.
  void TopView();

  void start() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

 private:
  struct Fit {
    bool measured = false;  // both boxes known
    bool fits = false;      // the bus fits the lines when centred and straight
    bool inside = false;
    float alignment = 0;
  };
  void paintLines();
  /// How the bus in the bay stands against the lines; unmeasured without a bus.
  Fit measure() const;
  void tint(cb::Color color);
  void leave();

  cb::Ref<cb::BoxCollider> bay_;
  std::array<cb::Ref<cb::MeshRenderer>, 4> lines_;
  cb::Ref<cb::Rigidbody> bus_;
  int busContacts_ = 0;
  bool topViewAsked_ = false;
  cb::Ref<cb::Button> listenedButton_;
  int clickListener_ = 0;
};

}  // namespace game
