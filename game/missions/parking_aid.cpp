/*
 * Tracks one vehicle in a bay's trigger, measures how its chassis box lies against the bay's box,
 * and shows the result as the colour of four painted lines. The trigger callbacks set and clear
 * bus_, and update recolours the lines and shows the top view controls from it each frame. The
 * bay's own behaviour asks holdsBar whether to pause its bar. start must find the trigger box
 * first, because painting and measuring both depend on it.
 */
#include "game/missions/parking_aid.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "game/missions/mission_wiring.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

namespace {
constexpr float kLineHeight = 0.02f;
// Above the road's own paint, a bay marking the city may have drawn there included.
constexpr float kLineLift = 0.05f;
constexpr float kGlow = 1;

// Solid boxes on the same object are passed over; the first box marked as a trigger wins.
cb::BoxCollider* triggerBox(const cb::Object& o) {
  for (const auto& c : o.components())
    if (auto* box = dynamic_cast<cb::BoxCollider*>(c.get()); box && box->isTrigger) return box;
  return nullptr;
}

cb::Vec3 scaled(cb::Vec3 v, cb::Vec3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }
}  // namespace

void ParkingAid::start() {
  bay_ = triggerBox(object());
  if (!bay_) {
    cb::logError("'", object().path(), "': ParkingAid needs the bay's trigger box beside it");
    // With bay_ empty, measure reports nothing measured, so holdsBar stays false and the bar is
    // not blocked.
    return;
  }
  paintLines();
  tint(kIdle);
  if (cb::Button* button = topViewButton ? topViewButton->getComponent<cb::Button>() : nullptr) {
    listenedButton_ = button;
    clickListener_ = button->clickListeners.add([this] {
      // Several aids may listen to the same button, so each one checks for its own driven bus
      // before it reacts.
      if (drivenInBay()) TopView();
    });
  }
}

void ParkingAid::onDestroy() {
  // The listener captures this, so it must not stay on the button once the aid is gone.
  if (cb::Button* button = listenedButton_.get()) button->clickListeners.remove(clickListener_);
}

bool ParkingAid::drivenInBay() const {
  const cb::Rigidbody* bus = bus_.get();
  return bus && !bus->isKinematic;
}

void ParkingAid::paintLines() {
  const cb::BoxCollider& box = *bay_;
  const cb::Transform& bay = transform();
  // Strip positions stay in the bay's own space and go through transformPoint, while strip lengths
  // need the scale applied here.
  const cb::Vec3 size = scaled(box.size, bay.lossyScale());
  const cb::Vec3 half = box.size * 0.5f;
  const float floor = box.center.y - half.y;
  struct Strip {
    const char* name;
    cb::Vec3 at;  // in the bay's own space
    cb::Vec3 size;
  };
  // Each strip is centred on an edge and is one line width longer than it, which closes the
  // corners. A 4 by 12 metre bay with 0.2 metre lines gets sides of 12.2 and ends of 4.2.
  const Strip strips[] = {
      {"LineLeft",
       {box.center.x - half.x, floor, box.center.z},
       {lineWidth, 0, size.z + lineWidth}},
      {"LineRight",
       {box.center.x + half.x, floor, box.center.z},
       {lineWidth, 0, size.z + lineWidth}},
      {"LineFront",
       {box.center.x, floor, box.center.z + half.z},
       {size.x + lineWidth, 0, lineWidth}},
      {"LineBack",
       {box.center.x, floor, box.center.z - half.z},
       {size.x + lineWidth, 0, lineWidth}},
  };
  cb::Object* parent = outline ? outline.get() : &object();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    cb::Object& line = object().scene().createObject(strips[i].name, parent);
    line.transform().setPositionAndRotation(
        bay.transformPoint(strips[i].at + cb::Vec3{0, kLineLift, 0}), bay.rotation());
    line.transform().setLocalScale({strips[i].size.x, kLineHeight, strips[i].size.z});
    auto& paint = line.addComponent<cb::MeshRenderer>();
    paint.castShadows = false;
    paint.emission = kGlow;
    lines_[i] = &paint;
  }
}

// Turns the bus's four chassis corners into the bay's axes and takes the smallest distance left to
// a line. With bay halves 2 and 6 and bus halves 1.5 and 5, the best margin is 0.5; a straight bus
// 0.25 off to the side has a margin of 0.25 and so an alignment of 0.5.
ParkingAid::Fit ParkingAid::measure() const {
  const cb::Rigidbody* bus = bus_.get();
  const cb::BoxCollider* bay = bay_.get();
  const cb::BoxCollider* chassis = bus ? bus->object().getComponent<cb::BoxCollider>() : nullptr;
  if (!bay || !chassis) return {};
  const cb::Transform& b = bay->transform();
  const cb::Vec3 half = scaled(bay->size, b.lossyScale()) * 0.5f;
  const cb::Vec3 centre = b.transformPoint(bay->center);
  // Only the rotation is undone, so distances keep world scale and can be compared with the scaled
  // half sizes.
  const cb::Quat toBay = b.rotation().inverse();
  const cb::Transform& c = chassis->transform();
  const cb::Vec3 busHalf = scaled(chassis->size, c.lossyScale()) * 0.5f;

  Fit fit;
  fit.measured = true;
  fit.fits = busHalf.x <= half.x && busHalf.z <= half.z;
  float margin = std::numeric_limits<float>::max();
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      const cb::Vec3 corner = c.transformPoint(
          chassis->center + cb::Vec3{sx * chassis->size.x, 0, sz * chassis->size.z});
      const cb::Vec3 d = toBay * (corner - centre);
      // A corner beyond a line makes its difference negative, and the minimum lets that one corner
      // decide.
      margin = std::min({margin, half.x - std::abs(d.x), half.z - std::abs(d.z)});
    }
  fit.inside = margin >= 0;
  // The margin a centred, straight bus leaves to the nearer lines.
  const float best = std::min(half.x - busHalf.x, half.z - busHalf.z);
  // A bus exactly as wide or long as the bay leaves a best margin of 0, and a larger one a
  // negative margin. Neither can be divided by, so the result is then simply inside or not.
  fit.alignment = best > 0 ? std::clamp(margin / best, 0.0f, 1.0f) : (fit.inside ? 1.0f : 0.0f);
  return fit;
}

bool ParkingAid::holdsBar() const {
  // A frozen bus cannot be lined up any better.
  const cb::Rigidbody* bus = bus_.get();
  if (!bus || bus->isKinematic) return false;
  const Fit fit = measure();
  return fit.measured && fit.fits && !fit.inside;
}

float ParkingAid::alignment() const { return measure().alignment; }

void ParkingAid::update() {
  const cb::Rigidbody* bus = bus_.get();
  if (!bus) {
    if (busContacts_ > 0) leave();  // the bus was taken away while in the bay
    return;
  }
  // A bus that can't be measured has alignment 0 and turns the lines red, although the bar is not
  // held for it.
  tint(colourFor(measure().alignment));
  // A bus frozen in the bay is parked or left on foot: there is nothing to help with.
  const bool driven = drivenInBay();
  setShown(topViewButton, driven);
  setShown(topCamera, driven && topViewAsked_);
}

cb::Color ParkingAid::colourFor(float alignment) {
  const float a = std::clamp(alignment, 0.0f, 1.0f);
  // The two blends meet at kHalfway when a is 0.5. At 0.75 the blend is (0.575, 0.81, 0.175), and
  // dividing by 0.81 lifts it to about (0.71, 1, 0.22).
  const cb::Color c =
      a < 0.5f ? cb::lerp(kOutside, kHalfway, a * 2) : cb::lerp(kHalfway, kAligned, a * 2 - 1);
  const float brightest = std::max({c.r, c.g, c.b});
  return {c.r / brightest, c.g / brightest, c.b / brightest, 1};
}

void ParkingAid::TopView() {
  // The request is remembered apart from the camera's state, so update can hide the view while the
  // bus is frozen and bring it back when it is driven again.
  topViewAsked_ = !topViewAsked_;
  setShown(topCamera, topViewAsked_ && drivenInBay());
}

void ParkingAid::onTriggerEnter(cb::Collider& other) {
  cb::Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->object().getComponent<cb::VehicleController>()) return;
  // The first vehicle in owns the bay until it leaves; another one entering meanwhile is not
  // counted.
  if (!bus_) {
    bus_ = body;
    busContacts_ = 0;
  }
  // A bus may carry several colliders, each with its own enter and exit. With two inside, the
  // first exit lowers the count to 1 and the bus still counts as in the bay.
  if (bus_ == body) ++busContacts_;
}

void ParkingAid::onTriggerExit(cb::Collider& other) {
  if (!bus_ || other.attachedRigidbody() != bus_.get()) return;
  if (--busContacts_ <= 0) leave();
}

void ParkingAid::leave() {
  bus_.reset();
  busContacts_ = 0;
  // Clearing the request makes the next bus start without the view from above.
  topViewAsked_ = false;
  tint(kIdle);
  setShown(topViewButton, false);
  setShown(topCamera, false);
}

void ParkingAid::tint(cb::Color color) {
  for (const cb::Ref<cb::MeshRenderer>& line : lines_)
    if (cb::MeshRenderer* paint = line.get()) paint->color = color;
}

CB_REGISTER(ParkingAid) {
  CB_FIELD(c, outline);
  CB_FIELD(c, lineWidth);
  CB_FIELD(c, topViewButton);
  CB_FIELD(c, topCamera);
  CB_OP(c, TopView);
}

}  // namespace game
