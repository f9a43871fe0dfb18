#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/widget.hpp"
#include "scene_test.hpp"
#include "screenshot_picture.hpp"

namespace {

struct Rgb {
  float r, g, b;
  float luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// The gallery drawn for real at 1280 x 720, before and after Play opens its dialog.
struct GalleryPicture : cbtest::SceneTest {
  void SetUp() override { ASSERT_TRUE(load("WidgetGallery")); }
  // Draws the gallery, then reads the pixels at the centres of the objects at `paths`.
  std::vector<Rgb> draw(const std::string& name, std::vector<cb::Vec2> points) {
    const cb::Pixmap picture = cbtest::shootPicture(
        world, std::filesystem::path(::testing::TempDir()) / (name + ".png"), 0.2f);
    std::vector<Rgb> out;
    for (const cb::Vec2 p : points) {
      const cb::Color c = picture.get(static_cast<int>(p.x), static_cast<int>(p.y));
      out.push_back({c.r, c.g, c.b});
    }
    return out;
  }
  cb::Vec2 centre(const char* path) { return at(path).getComponent<cb::Widget>()->screenCenter(); }
};

TEST_F(GalleryPicture, ShowsItsButtonsAndDimsThemUnderTheDialog) {
  // A point on the Play button's face, clear of its label.
  const cb::Vec2 button = centre("Canvas/Menu/Play") + cb::Vec2{-140, 0};
  const cb::Vec2 panel = centre("Canvas/Dialog/Panel") + cb::Vec2{0, -80};
  const auto before = draw("gallery", {button, panel});
  ASSERT_EQ(before.size(), 2u);
  EXPECT_GT(before[0].g, before[0].r + 0.2f) << "the Play button is green";
  EXPECT_GT(before[0].g, before[0].b + 0.1f);

  play("tap Canvas/Menu/Play\n");
  const auto after = draw("gallery_dialog", {button, panel});
  ASSERT_EQ(after.size(), 2u);
  EXPECT_LT(after[0].luma(), before[0].luma() * 0.6f) << "the backdrop dims what lies under it";
  EXPECT_GT(after[1].luma(), 0.97f) << "the dialog's white panel";
}

}  // namespace
