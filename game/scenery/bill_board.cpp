/*
 * Copies the main camera's rotation every late update; without a main camera the sign keeps the
 * rotation it last had.
 */
#include "game/scenery/bill_board.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/components/camera.hpp"

namespace game {

void BillBoard::lateUpdate() {
  if (const cb::Camera* camera = cb::Camera::findMain(world()))
    transform().setRotation(camera->transform().rotation());
}

CB_REGISTER(BillBoard) {}

}  // namespace game
