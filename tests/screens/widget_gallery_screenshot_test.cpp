#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "engine/render/gl/screenshot.hpp"
#include "engine/ui/widget.hpp"
#include "scene_test.hpp"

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
    const auto path = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    cb::ScreenshotOptions options;
    options.path = path;
    options.seconds = 0.2f;
    EXPECT_TRUE(cb::renderScreenshot(world, options));
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 3);
    std::vector<Rgb> out;
    if (!pixels) return out;
    for (const cb::Vec2 p : points) {
      const stbi_uc* at = pixels + (static_cast<std::size_t>(p.y) * w + static_cast<int>(p.x)) * 3;
      out.push_back({at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f});
    }
    stbi_image_free(pixels);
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
