// Making one picture of a scene for the widgets (the house ads' pictures): the little scene is
// built, drawn offscreen into a texture and kept. It happens once per picture, the first time
// an image shows it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/pictures.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/picture_bank.hpp"

namespace {

void BM_MakeAHouseAdPicture(benchmark::State& state) {
  cb::World world;
  cb::useContent(world, CITYBUS_CONTENT_DIR);
  // Each name a new picture of the same little scene.
  cb::pictures::setMaker([](std::string_view name, cb::World& scratch) {
    return cb::instantiatePrefab(scratch.scene(), name.substr(0, name.find('#')), nullptr,
                                 CITYBUS_CONTENT_DIR) != nullptr;
  });
  cb::OffscreenView view;
  if (!view.open(world, 320, 200)) {
    state.SkipWithError(view.error().c_str());
    return;
  }
  // One bank makes them all, as the widgets' drawing pass does: each a picture of its own.
  cb::gl::PictureBank bank;
  int made = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(bank.texture("ads/pictures/free_driving#" + std::to_string(made++)));
}
BENCHMARK(BM_MakeAHouseAdPicture)->Unit(benchmark::kMillisecond);

}  // namespace
