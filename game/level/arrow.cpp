/*
 * Looks up the quad's renderer at start, then sets its texture offset from the game clock on
 * update.
 */
#include "game/level/arrow.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace game {

void Arrow::start() {
  cb::Object* quad = arrowQuad.get();
  quadRenderer = quad ? quad->getComponent<cb::MeshRenderer>() : nullptr;
}

void Arrow::update() {
  // Derived from total time: at -0.5, three seconds give -1.5.
  if (cb::MeshRenderer* r = quadRenderer.get())
    r->textureOffset = {float(world().time().time()) * scrollSpeed, 0};
}

CB_REGISTER(Arrow) {
  CB_FIELD(c, arrowQuad);
  CB_FIELD(c, quadRenderer);
  CB_FIELD(c, scrollSpeed);
}

}  // namespace game
