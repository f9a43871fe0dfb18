#include "engine/ui/row_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.hpp"

namespace {

// A row 1000 wide holding three buttons of widths 200, 100 and 300, 20 apart.
class Row : public cbtest::UiTest {
 protected:
  Row() : row(centred("Row", {1000, 100})) {
    row.addComponent<cb::RowLayout>().spacing = 20;
    for (const float width : {200.0f, 100.0f, 300.0f}) {
      cb::Object& b = box("Button", &row, {0, 0}, {0, 30}, {width, 80});
      buttons.push_back(b.getComponent<cb::Widget>());
    }
  }
  std::vector<float> centres() {
    world.frame(1.0f / 60);
    std::vector<float> xs;
    for (const cb::Widget* b : buttons)
      if (b->object().activeInHierarchy()) xs.push_back(b->screenCenter().x - 640);
    return xs;
  }

  cb::Object& row;
  std::vector<cb::Widget*> buttons;
};

TEST_F(Row, CentresTheShownChildrenAtTheirOwnWidths) {
  struct Case {
    std::vector<bool> shown;
    std::vector<float> centres;  // from the row's centre
  };
  const Case cases[] = {
      {{true, true, true}, {-220, -50, 170}},  // 640 in all: -320 .. 320
      {{true, false, true}, {-160, 110}},      // 520: -260 .. 260
      {{false, true, false}, {0}},
      {{false, false, false}, {}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->object().setActive(c.shown[i]);
    const std::vector<float> xs = centres();
    ASSERT_EQ(xs.size(), c.centres.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.centres[i], 1e-3f) << i;
  }
  // Each keeps its own height: 30 above the row's lower edge, which is 310 up the screen.
  EXPECT_NEAR(buttons[0]->screenCenter().y, 720 - 340, 1e-3f);
}

}  // namespace
