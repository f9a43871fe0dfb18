/*
 * Opens a window and runs the world in it until the player or the game quits. Each turn of the
 * loop handles events, advances the world by a frame, saves a screenshot if asked, draws the
 * inspector and swaps. GPU resources are released at the end, while the window is still there.
 */
#include "engine/render/gl/window.hpp"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/gl_surface.hpp"
#include "engine/render/gl/inspector.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/render/gl/sdl_input.hpp"

namespace cb {

namespace {

std::string screenshotName() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  return std::string("citybus-") + stamp + ".png";
}

// Keeps the picture, the user interface and pointer positions in drawable pixels.
void fitToWindow(const gl::GlSurface& surface, Renderer& renderer, SdlInput& input) {
  // The drawable can have more pixels than the window has units: 1600 over 800 gives a scale of 2.
  // A window size of 0 gives 1, which avoids dividing by zero.
  int dw = 0, dh = 0, ww = 0, wh = 0;
  surface.drawableSize(dw, dh);
  surface.windowSize(ww, wh);
  renderer.setTarget(0, dw, dh);
  input.setDrawableSize(dw, dh);
  input.setPixelScale(ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1,
                      wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1);
}

}  // namespace

// Returns 0 after a normal end, kNoDisplay without a window, 1 if the renderer is not ready and 2
// if options.ready refuses. surface is declared first so that it is destroyed last.
int runWindow(World& world, const WindowOptions& options) {
  gl::GlSurface surface;
  gl::GlSurface::Options open;
  open.title = options.title;
  open.width = options.width;
  open.height = options.height;
  open.vsync = options.vsync;
  if (!surface.open(open) || surface.withoutDisplay()) return kNoDisplay;
  if (options.ready && !options.ready()) return 2;

  // Asked before service(), after which there is a renderer either way; one from earlier has to be
  // attached to the new context.
  const bool existed = world.findService<Renderer>() != nullptr;
  Renderer& renderer = world.service<Renderer>();
  if (existed) renderer.attachGpu();
  if (!renderer.ready()) {
    logError("the window opened, but its OpenGL cannot build the drawing shaders");
    renderer.releaseGpu();
    return 1;
  }
  SdlInput input;
  fitToWindow(surface, renderer, input);
  auto inspector = std::make_unique<Inspector>(surface.window(), surface.context());
  // The game goes on in the empty scene; the player is told why it is empty.
  world.scenes().setRefusedListener([&inspector](const std::string& scene) {
    inspector->notice("Scene '" + scene +
                      "' could not be built: the terminal shows the line "
                      "at fault. It starts empty.");
  });

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  bool running = true;
  bool screenKeptAwake = SDL_IsScreenSaverEnabled() == SDL_FALSE;
  while (running && !world.app().quitRequested()) {
    // The game asks for the screen to stay awake (the splash does); the desktop's screen
    // saver is the screen sleep here.
    const bool keepAwake = world.app().sleepTimeout() == AppServices::SleepTimeout::NeverSleep;
    if (keepAwake != screenKeptAwake) {
      keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
      screenKeptAwake = keepAwake;
    }
    bool screenshot = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        fitToWindow(surface, renderer, input);
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1)
        inspector->toggle();
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) screenshot = true;
      // F1 and F12 work whatever the inspector does; an event it takes does not reach the game.
      if (inspector->handle(e)) continue;
      input.handle(e, world);
    }
    const Clock::time_point now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    inspector->recordFrame(dt);
    // A positive frameTime gives steps of fixed length; the inspector still records the measured
    // time.
    world.frame(options.frameTime > 0 ? options.frameTime : dt);
    if (screenshot) {
      const std::string name = screenshotName();
      if (saveScreenshot(world, name)) logInfo("screenshot saved to ", name);
    }
    inspector->draw(world);
    surface.swap();
  }
  // The listener refers to inspector, so it has to go before inspector.reset().
  world.scenes().setRefusedListener(nullptr);
  world.quit();
  input.closeControllers();
  inspector.reset();
  renderer.releaseGpu();
  renderer.setTarget(0, 0, 0);
  return 0;
}

}  // namespace cb
