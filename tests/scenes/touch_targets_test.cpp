#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widget.hpp"
#include "pressable.hpp"
#include "scene_test.hpp"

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

struct TouchTargets : cbtest::SceneTest {};

TEST_F(TouchTargets, EveryButtonOfEveryScreenIsAtLeast64PixelsEachWay) {
  cb::Log::setQuiet(true);  // the catalogue test names a scene that does not load
  for (const cb::SceneEntry& entry : world.scenes().buildList()) {
    if (!load(entry.name)) continue;
    for (const cb::Object* root : world.scene().roots()) visit(*root, entry.name);
  }
  cb::Log::setQuiet(false);
}

}  // namespace
