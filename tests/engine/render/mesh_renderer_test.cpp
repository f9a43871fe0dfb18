/*
 * Checks that render components are on the world's DrawList while they are enabled on an active
 * object and off it otherwise, and that a MeshRenderer's name fields resolve to mesh and texture
 * kinds. The fixture gives each test a fresh World; tests add components to scene objects and read
 * the list back through world.service.
 */
#include "engine/render/components/mesh_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/components/light.hpp"

namespace {

using cb::MeshRenderer;

class MeshRendererTest : public ::testing::Test {
 protected:
  // The quiet switch belongs to the whole process, so it is reset here, where it also runs after
  // an assertion has ended a test early.
  void TearDown() override { cb::Log::setQuiet(false); }
  // Compares addresses and never reads through r, so it can also be asked about a renderer whose
  // object has been destroyed.
  bool listed(const MeshRenderer* r) {
    const auto& items = world.service<cb::DrawList>().renderers.items();
    return std::find(items.begin(), items.end(), r) != items.end();
  }
  cb::World world;
};

TEST_F(MeshRendererTest, SignsInWhileEnabledOnAnActiveObject) {
  cb::Object& parent = world.scene().createObject("Parent");
  cb::Object& child = world.scene().createObject("Child", &parent);
  auto& r = child.addComponent<MeshRenderer>();
  EXPECT_TRUE(listed(&r));
  // The child's own flag stays as it was; an inactive parent alone must be enough to take the
  // renderer off the list.
  parent.setActive(false);
  EXPECT_FALSE(listed(&r));
  parent.setActive(true);
  EXPECT_TRUE(listed(&r));
  r.setEnabled(false);
  EXPECT_FALSE(listed(&r));
  // Enabled again first, so that it is the destruction and not the switch that takes the renderer
  // off the list.
  r.setEnabled(true);
  world.destroy(child);
  world.frame(1.0f / 60);
  EXPECT_FALSE(listed(&r));
  EXPECT_TRUE(world.service<cb::DrawList>().renderers.empty());
}

TEST_F(MeshRendererTest, TheListKeepsTheOrderOfSigningInThroughSignOuts) {
  std::vector<MeshRenderer*> r;
  for (const char* name : {"A", "B", "C", "D", "E"})
    r.push_back(&world.scene().createObject(name).addComponent<MeshRenderer>());
  r[1]->setEnabled(false);
  r[3]->setEnabled(false);
  r[1]->setEnabled(true);
  // Signing out closes the gap without reordering the rest, and signing in again goes to the end:
  // A B C D E loses B and D, then B returns behind E, giving A C E B.
  EXPECT_EQ(world.service<cb::DrawList>().renderers.items(),
            (std::vector<MeshRenderer*>{r[0], r[2], r[4], r[1]}));
  r[0]->setEnabled(false);
  EXPECT_EQ(world.service<cb::DrawList>().renderers.items(),
            (std::vector<MeshRenderer*>{r[2], r[4], r[1]}));
}

TEST_F(MeshRendererTest, NamesResolveAndFollowChanges) {
  auto& r = world.scene().createObject("Thing").addComponent<MeshRenderer>();
  EXPECT_EQ(r.meshKind(), cb::MeshKind::Box);
  EXPECT_EQ(r.textureKind(), cb::TextureKind::None);
  r.mesh = "sphere";
  r.texture = "brick";
  // Both kinds were already asked for above, as Box and None, so an answer remembered from then
  // must not outlive a change of name.
  EXPECT_EQ(r.meshKind(), cb::MeshKind::Sphere);
  EXPECT_EQ(r.textureKind(), cb::TextureKind::Brick);
}

TEST_F(MeshRendererTest, UnknownNamesDrawABoxUntexturedWithOneErrorLineEach) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  auto& r = world.scene().createObject("Odd").addComponent<MeshRenderer>();
  r.mesh = "teapot";
  r.texture = "marble";
  // Three rounds make six lookups, yet only two error lines may appear, one for each bad name.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.meshKind(), cb::MeshKind::Box);
    EXPECT_EQ(r.textureKind(), cb::TextureKind::None);
  }
  int lines = 0;
  for (const auto& line : cb::Log::recent())
    if (line.level == cb::LogLevel::Error) ++lines;
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "'Odd': no mesh named 'teapot'"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no texture named 'marble'"));
}

TEST_F(MeshRendererTest, SceneFieldsReachTheMaterial) {
  const cb::ClassInfo* info = cb::Registry::instance().find("MeshRenderer");
  ASSERT_NE(info, nullptr);
  for (const char* field : {"mesh", "color", "texture", "textureOffset", "textureTiling", "worldUV",
                            "emission", "castShadows"})
    EXPECT_NE(info->findField(field), nullptr) << field;
  auto& r = world.scene().createObject("Quad").addComponent<MeshRenderer>();
  r.material().textureOffset = {0.25f, 0};
  // A write through material(), the registered field and the plain member must all meet in the
  // same value.
  EXPECT_EQ(info->findField("textureOffset")->describe(r), "[0.25,0.0]");
  EXPECT_EQ(r.textureOffset.x, 0.25f);
}

TEST_F(MeshRendererTest, LightsFlaresAndSettingsSignInToo) {
  cb::Object& o = world.scene().createObject("Sun");
  auto& light = o.addComponent<cb::Light>();
  auto& flare = o.addComponent<cb::LensFlare>();
  auto& settings = o.addComponent<cb::RenderSettings>();
  auto& list = world.service<cb::DrawList>();
  EXPECT_EQ(list.sun(), &light);
  EXPECT_EQ(list.settingsComponent(), &settings);
  settings.fogEnd = 123;
  EXPECT_EQ(list.environment().fogEnd, 123);
  ASSERT_EQ(list.flares.items().size(), 1u);
  flare.setEnabled(false);
  EXPECT_TRUE(list.flares.empty()) << "a flare is drawn only while enabled";
  o.setActive(false);
  EXPECT_EQ(list.sun(), nullptr);
  EXPECT_EQ(list.settingsComponent(), nullptr);
  EXPECT_EQ(list.environment().fogEnd, cb::Environment{}.fogEnd) << "defaults without one";
}

}  // namespace
