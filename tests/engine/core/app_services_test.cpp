/*
 * Feeds a table of links to openUrl() and checks that the http and https ones are accepted, that
 * the other schemes, a line break and an empty link are refused, and that refused links stay out
 * of openedUrls().
 */
#include "engine/core/app_services.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace {

TEST(AppServices, OnlyWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/rate?id=1&x=2", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/\nrm -rf", false},
      {"", false},
      {"HTTPS", false},
  };
  cb::Log::setQuiet(true);
  for (const Case& c : cases) {
    cb::AppServices app;
    EXPECT_EQ(app.openUrl(c.url), c.opened) << c.url;
    EXPECT_EQ(app.openedUrls().size(), c.opened ? 1u : 0u) << c.url;
  }
  cb::Log::setQuiet(false);
}

}  // namespace
