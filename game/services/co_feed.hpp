#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

namespace game {

/// Fills a scrolling feed with copies of an item template, each with a picture and a
/// caption, every time the feed is shown.
class COFeed : public cb::Behaviour {
 public:
  static constexpr std::size_t kPhotoCycle = 10;

  /// Receives the items.
  cb::Ref<cb::Object> content;
  /// Has a child "newsimage" with an image and a child "newstext" with a text.
  cb::Ref<cb::Object> itemTemplate;
  float livefeedItemHeight = 0;
  /// Pictures by name; item i shows entry i mod 10.
  std::vector<std::string> photos;
  /// The background, stretched to the list's length.
  cb::Ref<cb::Image> feedtemplate;
  int numItems = 0;

  void onEnable() override;
  cb::Routine CreateItems();
  void AddFeedItem(int index);
};

}  // namespace game
