/*
 * Runs a boost whose charge is the fill amount of a UI bar. Trigger events decide when update
 * refills the bar, the button handlers set NitroClicked, and in Acceleration mode fixedUpdate
 * turns a held button into drain, push and a wider view. Impulse mode pushes from update instead
 * and drains nothing. An emptied bar calls the button's own release handler, so the flag and the
 * afterburners change together.
 */
#include "game/level/vehicle_nitro.hpp"

#include <algorithm>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/state/scene_objects.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {
// At 60 frames a second each frame adds about 0.58, so an empty bar is full after two frames.
constexpr float kChargePerSecond = 35;
// From a full bar down to kEmptyAt is 0.9 / 0.6, or 1.5 seconds of boost.
constexpr float kDrainPerSecond = 0.6f;
// The boost stops here rather than at 0, so a bar never drains to a sliver that boosts once.
constexpr float kEmptyAt = 0.1f;
// Over the default range of 60 to 75 degrees, widening takes 0.375 seconds and narrowing 0.25.
constexpr float kWidenPerSecond = 40, kNarrowPerSecond = 60;
constexpr std::string_view kPickupTag = "nitro", kBarrierTag = "barriers";
constexpr std::string_view kPickupEffect = "FireMobile";
}  // namespace

void VehicleNitro::onEnable() { m_rigidbody = object().getComponent<cb::Rigidbody>(); }

void VehicleNitro::start() { Selectedmode = read(world().store(), keys::SelectedMode); }

void VehicleNitro::NitroButtonClickedDown1() {
  NitroClicked = true;
  setShown(Car1AfterBurner1, true);
  setShown(Car1AfterBurner2, true);
}

void VehicleNitro::NitroButtonClickedUp1() {
  NitroClicked = false;
  setShown(Car1AfterBurner1, false);
  setShown(Car1AfterBurner2, false);
}

void VehicleNitro::showNitroButton(bool shown) {
  if (GameplayScript* level = world().scene().findObjectOfType<GameplayScript>())
    setShown(level->nitrobutton, shown);
}

// Also false without a body, so callers may use m_rigidbody unchecked once this returns true.
bool VehicleNitro::belowTopSpeed() const {
  const cb::Rigidbody* body = m_rigidbody.get();
  return body && body->velocity().length() < maxVelocity;
}

void VehicleNitro::update() {
  if (mode == Mode::Impulse && NitroClicked && belowTopSpeed())
    m_rigidbody->addRelativeForce({0, 0, value}, cb::ForceMode::VelocityChange);
  cb::Image* bar = nitrobar.get();
  if (!bar) return;
  if (nitrobarimage && bar->fillAmount() < 1)
    bar->setFillAmount(bar->fillAmount() + world().time().deltaTime() * kChargePerSecond);
  // The exact comparison relies on fixedUpdate writing a plain 0 when the charge runs out. The
  // refill comes first, so a bar that is being charged is not taken for empty.
  if (bar->fillAmount() == 0) {
    if (Selectedmode == int(game::Mode::Levels)) {
      showNitroButton(false);
      NitroButtonClickedUp1();
    } else if (Selectedmode == int(game::Mode::FreeDriving)) {
      showNitroButton(true);
    }
  }
}

void VehicleNitro::fixedUpdate() {
  const float dt = world().time().fixedDeltaTime();
  cb::Camera* camera = cb::Camera::findMain(world());
  if (mode == Mode::Acceleration) {
    // With the button held at top speed neither branch runs: isNitro keeps its last value, so a
    // widened view holds instead of narrowing.
    if (!NitroClicked) {
      isNitro = false;
    } else if (belowTopSpeed()) {
      if (cb::Image* bar = nitrobar.get()) {
        bar->setFillAmount(bar->fillAmount() - dt * kDrainPerSecond);
        if (bar->fillAmount() <= kEmptyAt) {
          showNitroButton(false);
          bar->setFillAmount(0);
          NitroButtonClickedUp1();
        }
      }
      isNitro = true;
      m_rigidbody->addRelativeForce({0, 0, value}, cb::ForceMode::Acceleration);
      if (camera && camera->fieldOfView < EndLook)
        camera->fieldOfView = std::min(camera->fieldOfView + dt * kWidenPerSecond, EndLook);
      // The drain may have released the button in this very step; the push still counts, but the
      // view starts to narrow at once.
      if (!NitroClicked) isNitro = false;
    }
  }
  if (camera && !isNitro && camera->fieldOfView > startLook)
    camera->fieldOfView = std::max(camera->fieldOfView - dt * kNarrowPerSecond, startLook);
}

void VehicleNitro::onTriggerEnter(cb::Collider& other) {
  if (other.compareTag(kPickupTag)) {
    nitrobarimage = true;
    if (cb::Image* bar = nitrobar.get()) bar->setEnabled(true);
    showNitroButton(true);
    // Just the model and the effect are hidden; the pick-up's object stays active, and
    // onTriggerExit shows them again.
    showPickup(other.object(), false);
  } else if (other.compareTag(kBarrierTag)) {
    // A kinematic body does not give way to collisions; clearing the flag lets the bus push the
    // barrier over.
    if (cb::Rigidbody* body = other.attachedRigidbody()) body->isKinematic = false;
  }
}

void VehicleNitro::onTriggerExit(cb::Collider& other) {
  if (!other.compareTag(kPickupTag)) return;
  nitrobarimage = false;
  showPickup(other.object(), true);
}

void VehicleNitro::showPickup(cb::Object& pickup, bool shown) {
  if (cb::MeshRenderer* model = pickup.getComponent<cb::MeshRenderer>()) model->setEnabled(shown);
  if (cb::Object* effect = pickup.findChild(kPickupEffect)) effect->setActive(shown);
}

CB_REGISTER(VehicleNitro) {
  CB_FIELD(c, mode, {"Acceleration", "Impulse"});
  CB_FIELD(c, value);
  CB_FIELD(c, maxVelocity);
  CB_FIELD(c, startLook);
  CB_FIELD(c, EndLook);
  CB_FIELD(c, NitroClicked);
  CB_FIELD(c, nitrobar);
  CB_FIELD(c, nitrobarimage);
  CB_FIELD(c, Car1AfterBurner1);
  CB_FIELD(c, Car1AfterBurner2);
  CB_FIELD(c, m_rigidbody);
  CB_FIELD(c, isNitro);
  CB_FIELD(c, Selectedmode);
  CB_OP(c, NitroButtonClickedDown1);
  CB_OP(c, NitroButtonClickedUp1);
}

}  // namespace game
