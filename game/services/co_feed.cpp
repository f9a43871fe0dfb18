/*
 * Enabling the object starts a routine that sizes the background for the whole list, then clones
 * the template into content once per item. AddFeedItem places each copy by its index and fills in
 * its picture and caption. A missing background, widget, picture or caption is skipped, while a
 * missing list or template is logged and no item is made.
 */
#include "game/services/co_feed.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/io/clone_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace game {

void COFeed::onEnable() { startRoutine(CreateItems()); }

cb::Routine COFeed::CreateItems() {
  if (cb::Image* background = feedtemplate.get())
    background->transform().setLocalScale({3, livefeedItemHeight * float(numItems), 3});
  for (int i = 0; i < numItems; ++i) AddFeedItem(i);
  // The items are all added before this wait; the co_await also makes the function a coroutine.
  co_await cb::nextFrame();
}

void COFeed::AddFeedItem(int index) {
  cb::Object* list = content.get();
  cb::Object* original = itemTemplate.get();
  if (!list || !original) {
    cb::logError("'", object().path(), "': the feed needs its content and item template");
    return;
  }
  cb::Object& item = cb::cloneObject(*original, list);
  item.setName("feeditem " + std::to_string(index));
  item.setActive(true);
  // With a height of -120, item 3 lies at y = -360.
  const cb::Vec3 at{0, livefeedItemHeight * float(index), 0};
  item.transform().setLocalPosition(at);
  item.transform().setLocalScale({1, 1, 1});
  if (cb::Widget* w = item.getComponent<cb::Widget>()) w->anchoredPosition = {at.x, at.y};
  // Item 12 takes photo 2; an index past the end of photos is logged and the copy's picture is
  // left alone.
  const std::size_t photo = std::size_t(index) % kPhotoCycle;
  if (cb::Object* image = item.findChild("newsimage"))
    if (cb::Image* picture = image->getComponent<cb::Image>()) {
      if (photo < photos.size())
        picture->sprite = photos[photo];
      else
        cb::logError("'", object().path(), "': no photo ", photo, " for feed item ", index);
    }
  if (cb::Object* caption = item.findChild("newstext"))
    if (cb::Text* text = caption->getComponent<cb::Text>())
      text->text = "dummytext" + std::to_string(index);
}

CB_REGISTER(COFeed) {
  CB_FIELD(c, content);
  CB_FIELD(c, itemTemplate);
  CB_FIELD(c, livefeedItemHeight);
  CB_FIELD(c, photos);
  CB_FIELD(c, feedtemplate);
  CB_FIELD(c, numItems);
  CB_OP(c, AddFeedItem);
}

}  // namespace game
