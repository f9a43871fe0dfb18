/*
 * Checks the news feed that builds its items when it is shown. The fixture wires a hidden
 * template, a content parent, a background and ten photos to the feed; show() sets the item count,
 * activates the feed and runs a frame. Tests then count and inspect the copies under the content
 * object. Copies from an earlier showing stay, so names can repeat.
 */
#include "game/services/co_feed.hpp"

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "services_fixture.hpp"

namespace {

class Feed : public svctest::Services {
 protected:
  Feed() {
    canvas.addComponent<cb::Canvas>();
    // The template is hidden, yet its copies must come out visible, so the feed has to activate
    // each copy itself.
    template_.setActive(false);
    template_.addComponent<cb::Widget>();
    world.scene().createObject("newsimage", &template_).addComponent<cb::Image>();
    world.scene().createObject("newstext", &template_).addComponent<cb::Text>();
    background.addComponent<cb::Widget>();
    // Hidden before any frame runs, so that the fields below are set by the time a test shows the
    // feed.
    feedObject.setActive(false);
    feed.content = &content;
    feed.itemTemplate = &template_;
    // Negative because items are stacked downwards: item 1 lies at y = -120 and item 2 at -240.
    feed.livefeedItemHeight = -120;
    feed.feedtemplate = &background.addComponent<cb::Image>();
    for (int i = 0; i < 10; ++i) feed.photos.push_back("photo" + std::to_string(i));
  }
  void show(int items) {
    // The count must be set before activation, since showing the feed is what builds the items.
    feed.numItems = items;
    feedObject.setActive(true);
    world.frame(svctest::kFrame);
  }
  // Returns a list rather than one object, because a second showing adds items under names already
  // in use.
  std::vector<cb::Object*> items(const std::string& name) const {
    std::vector<cb::Object*> out;
    for (cb::Object* c : content.children())
      if (c->name() == name) out.push_back(c);
    return out;
  }

  // Members are built in this order, so the canvas comes before its children and the feed's object
  // before the component added to it.
  cb::Object& canvas = world.scene().createObject("Canvas");
  cb::Object& content = world.scene().createObject("Content", &canvas);
  cb::Object& template_ = world.scene().createObject("Item", &canvas);
  cb::Object& background = world.scene().createObject("Background", &canvas);
  cb::Object& feedObject = world.scene().createObject("News", &canvas);
  game::COFeed& feed = feedObject.addComponent<game::COFeed>();
};

TEST_F(Feed, NoItemsFlattensTheBackgroundAndMakesNothing) {
  show(0);
  EXPECT_EQ(content.childCount(), 0u);
  // The height is the item height times the count, so no items give 0, while the width scale is
  // still set to 3.
  EXPECT_EQ(background.transform().localScale().y, 0);
  EXPECT_EQ(background.transform().localScale().x, 3);
}

TEST_F(Feed, ItemTwelveShowsPhotoTwoAndSaysTwelve) {
  show(13);
  ASSERT_EQ(content.childCount(), 13u);
  // Thirteen items at -120 make -1560; item 12, counted from 0, sits at -1440.
  EXPECT_FLOAT_EQ(background.transform().localScale().y, -120 * 13);
  const auto twelve = items("feeditem 12");
  ASSERT_EQ(twelve.size(), 1u);
  cb::Object& item = *twelve[0];
  EXPECT_TRUE(item.activeInHierarchy());
  EXPECT_FLOAT_EQ(item.getComponent<cb::Widget>()->anchoredPosition.y, -120 * 12);
  // Photos repeat after ten, so item 12 takes photo 2, while its text keeps the full number.
  EXPECT_EQ(item.findChild("newsimage")->getComponent<cb::Image>()->sprite, "photo2");
  EXPECT_EQ(item.findChild("newstext")->getComponent<cb::Text>()->text, "dummytext12");
  EXPECT_FALSE(template_.activeSelf()) << "the template itself stays as it was";
}

TEST_F(Feed, EachShowingAddsAFullSet) {
  show(3);
  feedObject.setActive(false);
  feedObject.setActive(true);
  world.frame(svctest::kFrame);
  // Two showings of three items give six, as hiding the feed removes nothing.
  EXPECT_EQ(content.childCount(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(items("feeditem " + std::to_string(i)).size(), 2u) << i;
}

TEST_F(Feed, TooFewPhotosLeaveThePictureAndSaySo) {
  feed.photos.resize(2);
  show(3);
  // With two photos left, item 2 still asks for photo 2 instead of wrapping to the shorter list.
  // The item is made all the same, with its picture untouched and an error in the log.
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no photo 2 for feed item 2"));
  EXPECT_EQ(items("feeditem 2")[0]->findChild("newsimage")->getComponent<cb::Image>()->sprite, "");
  EXPECT_EQ(items("feeditem 1")[0]->findChild("newsimage")->getComponent<cb::Image>()->sprite,
            "photo1");
}

}  // namespace
