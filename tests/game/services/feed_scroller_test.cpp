#include "game/services/feed_scroller.hpp"

#include <gtest/gtest.h>

#include "engine/io/scene_file.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "services_fixture.hpp"

namespace {

// The shipped news panel: eight items of 100 units in a frame 448 units high.
class Scroller : public svctest::Services {
 protected:
  Scroller() {
    canvas.addComponent<cb::Canvas>();
    canvas.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
    panel =
        cb::instantiatePrefab(world.scene(), "services/news_panel", &canvas, CITYBUS_CONTENT_DIR);
    world.frame(svctest::kFrame);
    feed = world.scene().find("Canvas/NewsPanel/Feed");
    scroller = feed->getComponent<game::FeedScroller>();
  }
  // Drags a finger from the feed's centre by `dy` screen pixels, in steps, then lifts it.
  void drag(float dy) {
    const cb::Vec2 from = *world.service<cb::UiSystem>().centerOf(*feed);
    world.input().pointer(0, cb::PointerPhase::Down, from);
    world.frame(svctest::kFrame);
    for (int i = 1; i <= 10; ++i) {
      world.input().pointer(0, cb::PointerPhase::Move, {from.x, from.y + dy * float(i) / 10});
      world.frame(svctest::kFrame);
    }
    world.input().pointer(0, cb::PointerPhase::Up, {from.x, from.y + dy});
    world.frame(svctest::kFrame);
  }
  bool drawn(int item) {
    cb::Object* o =
        world.scene().find("Canvas/NewsPanel/Feed/Content/feeditem " + std::to_string(item));
    return o && o->getComponent<cb::Graphic>()->enabled();
  }

  cb::Object& canvas = world.scene().createObject("Canvas");
  cb::Object* panel = nullptr;
  cb::Object* feed = nullptr;
  game::FeedScroller* scroller = nullptr;
};

TEST_F(Scroller, OnlyItemsWhollyInsideTheFrameAreDrawn) {
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(scroller->offset(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(drawn(i)) << i;
  for (int i = 4; i < 8; ++i) EXPECT_FALSE(drawn(i)) << i;
}

TEST_F(Scroller, AFingerMovingUpScrollsOnAndTheListSettlesOnAWholeItem) {
  drag(-130);  // a little more than one item at this screen's scale of 1
  advance(0.5f);
  EXPECT_FLOAT_EQ(scroller->offset(), 100);
  EXPECT_FALSE(drawn(0));
  EXPECT_TRUE(drawn(4));
}

TEST_F(Scroller, TheListStopsAtBothEnds) {
  drag(200);  // down, past the top
  advance(0.5f);
  EXPECT_EQ(scroller->offset(), 0);
  drag(-2000);
  advance(1);
  // The last item ends 788 units below the top; the frame shows 448 of them.
  EXPECT_FLOAT_EQ(scroller->offset(), 788 - 448);
  EXPECT_TRUE(drawn(7));
  EXPECT_FALSE(drawn(3));
}

}  // namespace
