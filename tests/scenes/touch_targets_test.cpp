#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widget.hpp"
#include "pressable.hpp"

namespace {

using scenes_test::pressable;

// Everything a finger presses, shown or not yet, in every scene of the build.
void visit(const cb::Object& o, const std::string& scene) {
  if (pressable(o) && o.getComponent<cb::Widget>()) {
    const cb::Vec2 size = cb::layout::of(o).rect.size();
    EXPECT_TRUE(size.x >= 64 && size.y >= 64)
        << scene << ": " << o.path() << " is " << size.x << " x " << size.y
        << ", under the 64 x 64 a finger needs at 1280 x 720";
  }
  for (const cb::Object* child : o.children()) visit(*child, scene);
}

TEST(TouchTargets, EveryButtonOfEveryScreenIsAtLeast64PixelsEachWay) {
  cb::World world;
  cb::useContent(world, CITYBUS_CONTENT_DIR);
  cb::Log::setQuiet(true);
  for (const cb::SceneEntry& entry : world.scenes().buildList()) {
    if (!world.scenes().loadScene(entry.name)) continue;  // the catalogue test names it
    world.frame(1.0f / 60);
    for (const cb::Object* root : world.scene().roots()) visit(*root, entry.name);
  }
  cb::Log::setQuiet(false);
}

}  // namespace
