#include "window.hpp"

#include <cstdlib>
#include <future>
#include <iostream>
#include <optional>

#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "headless.hpp"

#ifdef CITYBUS_WINDOW
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/device/sdl_audio_device.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/render/gl/window.hpp"
#endif

namespace citybus {

#ifdef CITYBUS_WINDOW

namespace {

// Without any of these SDL has nothing to open a window on, and asking it only fills the
// terminal with the libraries' own complaints.
bool mayHaveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

int openWindow(cb::World& world, const Options& options, std::future<bool>& booted) {
  std::optional<cb::SdlAudioDevice> sound;
  cb::WindowOptions window;
  window.ready = [&] {
    if (!booted.get()) return false;
    world.app().setLaunchBrowser(true);
    sound.emplace(world.service<cb::AudioMixer>()).open();
    return true;
  };
  window.title = "CityBus";
  window.width = options.width;
  window.height = options.height;
  if (!options.record.empty()) window.frameTime = options.frameTime;
  return cb::runWindow(world, window);
}

}  // namespace

int runWindowOrHeadless(cb::World& world, const Options& options,
                        const std::function<bool()>& boot) {
  // The save, the scenes and the sound bank need no window: they are made while the driver
  // makes the context, which takes longer.
  std::future<bool> booted = std::async(std::launch::async, [&] {
    if (!boot()) return false;
    world.service<cb::AudioMixer>();
    cb::Renderer::prepare();
    return true;
  });
  const int status = mayHaveDisplay() ? openWindow(world, options, booted) : cb::kNoDisplay;
  if (status != cb::kNoDisplay) return status;
  if (!booted.get()) return 2;
  std::cerr << "citybus: no display to open a window on; playing the boot flow headless "
               "instead (citybus --headless plays without a window, citybus --screenshot "
               "FILE.png draws without a display)\n";
  return runHeadless(world, options);
}

int runScreenshot(cb::World& world, const Options& options) {
  if (!options.script.empty()) {
    cb::ScriptDriver driver(world, options.frameTime);
    driver.advanceFrames(1);  // the first scene takes over at the start of a frame
    if (const int status = followScript(options, driver)) return status;
  }
  cb::ScreenshotOptions shot;
  shot.path = options.screenshot;
  shot.seconds = options.after;
  shot.width = options.width;
  shot.height = options.height;
  shot.frameTime = options.frameTime;
  if (!cb::renderScreenshot(world, shot)) return 1;
  std::cout << "saved " << options.screenshot << '\n';
  world.quit();
  return 0;
}

#else

int runWindowOrHeadless(cb::World& world, const Options& options,
                        const std::function<bool()>& boot) {
  if (!boot()) return 2;
  std::cerr << "citybus: this build has no window; playing the boot flow headless instead\n";
  return runHeadless(world, options);
}

int runScreenshot(cb::World&, const Options&) {
  std::cerr << "citybus: this build has no drawing, so it takes no screenshots\n";
  return 2;
}

#endif

}  // namespace citybus
