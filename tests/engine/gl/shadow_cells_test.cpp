/*
 * Checks the square grid of cells laid over a shadow map: which cells a disc marks, and how marked
 * cells become rectangles. Discs and rectangles are both in normalised device coordinates, with
 * column 0 and row 0 at -1. Marks add up until clear() is called.
 */
#include "engine/render/gl/shadow_cells.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cb::Vec2;
using cb::Vec4;
using cb::gl::ShadowCells;

// A map of 64 texels: 4 × 4 cells, each half a unit of normalised device coordinates.
constexpr int kMap = 4 * ShadowCells::kCell;

TEST(ShadowCells, MarksTheCellsUnderADiscAndNoneOffTheMap) {
  struct Case {
    const char* name;
    Vec2 centre;
    float radius;
    int column0, row0, column1, row1;  // marked, inclusive; column0 > column1 for none
  };
  // The border case in numbers: a texel is 2 / 64 = 0.03125 wide. The disc's left edge is at 0.02
  // - 0.01 = 0.01, just right of the border at 0, and one texel further it reaches -0.021, so
  // column 1 is marked along with column 2.
  const Case cases[] = {
      {"inside one cell", {-0.75f, -0.75f}, 0.1f, 0, 0, 0, 0},
      {"near a border, with the texel of rounding beyond it", {0.02f, 0.25f}, 0.01f, 1, 2, 2, 2},
      {"half off the map's corner", {1.0f, 1.0f}, 0.3f, 3, 3, 3, 3},
      {"off the map", {1.6f, 0.0f}, 0.3f, 1, 0, 0, 0},
      {"larger than the map", {0.0f, 0.0f}, 5.0f, 0, 0, 3, 3},
  };
  for (const Case& c : cases) {
    ShadowCells cells(kMap);
    cells.mark(c.centre, c.radius);
    // The whole grid is compared, so a mark that spills into a neighbouring cell fails as well as
    // a missing one.
    for (int row = 0; row < cells.side(); ++row)
      for (int column = 0; column < cells.side(); ++column) {
        const bool inside =
            column >= c.column0 && column <= c.column1 && row >= c.row0 && row <= c.row1;
        EXPECT_EQ(cells.marked(column, row), inside) << c.name << ": " << column << ", " << row;
      }
  }
}

TEST(ShadowCells, RunsCoverTheMarkedCellsRowByRow) {
  ShadowCells cells(kMap);
  // The stale entry shows that runs() replaces what the vector held instead of appending to it.
  std::vector<Vec4> runs{{9, 9, 9, 9}};
  cells.runs(runs);
  EXPECT_TRUE(runs.empty()) << "nothing marked, nothing to mend";
  cells.mark({-0.75f, 0.25f}, 0.1f);  // column 0 of row 2
  cells.mark({0.5f, 0.9f}, 0.45f);    // columns 2 and 3 of rows 2 and 3, half off the top
  cells.runs(runs);
  // A run is min x, min y, max x, max y. Row 2 gives two runs because column 1 is unmarked between
  // them, and the equal runs of rows 2 and 3 are not joined into one taller rectangle.
  const std::vector<Vec4> expected = {{-1, 0, -0.5f, 0.5f}, {0, 0, 1, 0.5f}, {0, 0.5f, 1, 1}};
  ASSERT_EQ(runs.size(), expected.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_FLOAT_EQ(runs[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(runs[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(runs[i].z, expected[i].z) << i;
    EXPECT_FLOAT_EQ(runs[i].w, expected[i].w) << i;
  }
  cells.fill();
  cells.runs(runs);
  EXPECT_EQ(runs.size(), 4u) << "one run a row";
  cells.clear();
  cells.runs(runs);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
