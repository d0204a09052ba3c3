// The board image and the status glyphs: everything the game draws over them lands where
// the board expects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "asset_files.h"
#include "layout.h"

namespace {

const PngImage &Board() {
  static PngImage image = [] {
    PngImage im;
    std::string error;
    EXPECT_TRUE(DecodePng(ReadSourceFile("gfx/board.png"), &im, &error)) << error;
    return im;
  }();
  return image;
}

bool Black(const uint8_t *p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255; }
bool Blue(const uint8_t *p) { return p[2] > 150 && p[2] > p[0] + 80 && p[2] > p[1] + 40; }
int Ink(const uint8_t *p) { return std::max({p[0], p[1], p[2]}); }

// The captions under the grids, the pixel columns each covers.
struct Caption {
  const char *text;
  int x0, x1;
};
const Caption kCaptions[] = {{"PLAYER :", 38, 112}, {",", 134, 136}, {"BOMB:", 172, 227},
                             {"OPONENT:", 349, 436}, {",", 458, 460}, {"BOMB:", 484, 539}};

}  // namespace

TEST(BoardImage, GridsAreTenByTenBlueSquaresWithBlackGaps) {
  const PngImage &im = Board();
  ASSERT_FALSE(im.rgba.empty());
  const int c = kCellSize, m = kCellSize / 2;
  for (int gx : {kHumanGridLeft, kComputerGridLeft})
    for (int i = 0; i < kGridCells; i++)
      for (int j = 0; j < kGridCells; j++) {
        int x0 = cellleft(gx, i), y0 = celltop(j);
        for (auto [x, y] : {std::pair{x0, y0}, {x0 + c - 1, y0}, {x0, y0 + c - 1}, {x0 + c - 1, y0 + c - 1}, {x0 + m, y0 + m}})
          EXPECT_TRUE(Blue(im.at(x, y))) << "square " << i << "," << j << " of grid " << gx << " at " << x << "," << y;
        // The gaps after each square, and the edge before the first.
        for (int g = c; g < kCellPitch; g++) {
          EXPECT_TRUE(Black(im.at(x0 + g, y0 + m))) << x0 + g << "," << y0 + m;
          EXPECT_TRUE(Black(im.at(x0 + m, y0 + g))) << x0 + m << "," << y0 + g;
        }
        if (i == 0) {
          EXPECT_TRUE(Black(im.at(x0 - 1, y0 + m)));
        }
        if (j == 0) {
          EXPECT_TRUE(Black(im.at(x0 + m, y0 - 1)));
        }
      }
}

TEST(BoardImage, LightSocketsAreGreyDiscs) {
  const PngImage &im = Board();
  const int y = kLightsTop - 1;  // the socket's box starts a pixel above the light's
  for (int base : {kHumanLightsLeft, kComputerLightsLeft})
    for (int k = 0; k < 5; k++) {
      int x = base + kLightPitch * k;
      for (auto [dx, dy] : {std::pair{8, 8}, {8, 1}, {1, 8}, {14, 8}, {4, 4}}) {
        const uint8_t *p = im.at(x + dx, y + dy);
        EXPECT_TRUE(p[0] == 78 && p[1] == 78 && p[2] == 78) << x + dx << "," << y + dy;
      }
      for (auto [dx, dy] : {std::pair{8, -2}, {8, 17}, {-1, 8}, {17, 8}, {0, 0}, {15, 15}})
        EXPECT_TRUE(Black(im.at(x + dx, y + dy))) << x + dx << "," << y + dy;
    }
}

TEST(BoardImage, ColumnDigitsAndRowLettersStandBesideEachSquare) {
  const PngImage &im = Board();
  for (int gx : {kHumanGridLeft, kComputerGridLeft}) {
    for (int i = 0; i < kGridCells; i++) {
      // A white digit in rows 109-121 over each column, nothing in the rows round them.
      int x0 = cellleft(gx, i), peak = 0;
      for (int y = 109; y <= 121; y++)
        for (int x = x0; x < x0 + kCellSize; x++) peak = std::max(peak, Ink(im.at(x, y)));
      EXPECT_EQ(255, peak) << "column " << i << " of grid " << gx;
      for (int x = x0 - 2; x < x0 + kCellSize + 2; x++) {
        EXPECT_TRUE(Black(im.at(x, 108))) << x;
        EXPECT_TRUE(Black(im.at(x, 122))) << x;
      }
    }
    for (int j = 0; j < kGridCells; j++) {
      int y0 = celltop(j), peak = 0;
      for (int y = y0; y < y0 + kCellSize; y++)
        for (int x = gx - kCellSize; x < gx - 1; x++) peak = std::max(peak, Ink(im.at(x, y)));
      EXPECT_EQ(255, peak) << "row " << j << " of grid " << gx;
    }
  }
}

TEST(BoardImage, CaptionsFillExactlyTheirColumnsInRows400To412) {
  const PngImage &im = Board();
  for (const Caption &c : kCaptions) {
    int left = 640, right = -1, top = 480, bottom = -1;
    bool exact_colour = false;
    for (int y = 392; y < 418; y++)
      for (int x = c.x0 - 4; x <= c.x1 + 4; x++) {
        const uint8_t *p = im.at(x, y);
        if (Ink(p) < 40) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        exact_colour |= p[0] == 122 && p[1] == 145 && p[2] == 220;
      }
    EXPECT_EQ(c.x0, left) << c.text;
    EXPECT_EQ(c.x1, right) << c.text;
    EXPECT_GE(top, 400) << c.text;
    EXPECT_EQ(412, bottom) << c.text;
    if (c.x1 - c.x0 > 10) {
      EXPECT_EQ(400, top) << c.text;
    }
    EXPECT_TRUE(exact_colour) << c.text << " has no pixel of the full caption colour";
  }
}

TEST(BoardImage, StatusLineIsBlackOutsideTheCaptions) {
  // The glyphs drawn at y kStatusTop are white on black; the board under them, and wherever no
  // glyph is drawn, must be black too.
  const PngImage &im = Board();
  for (int y = 392; y < 418; y++)
    for (int x = 0; x < 640; x++) {
      bool caption = false;
      for (const Caption &c : kCaptions) caption |= x >= c.x0 && x <= c.x1 && y >= 400 && y <= 412;
      if (!caption) {
        ASSERT_TRUE(Black(im.at(x, y))) << x << "," << y;
      }
    }
}

TEST(StatusGlyphs, AreWhiteOnBlackInTheCaptionsRows) {
  // Drawn at y kStatusTop, rows 5-17 of a glyph are the board's rows 400-412.
  for (int i = 33; i < 53; i++) {
    const ImageRow &row = kImages[i];
    PngImage im;
    std::string error;
    ASSERT_TRUE(DecodePng(ReadSourceFile(std::string("gfx/") + row.name + ".png"), &im, &error)) << error;
    ASSERT_EQ(20u, im.width);
    int peak = 0, top_row = 0, bottom_row = 0, left = 20, right = -1;
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 20; x++) {
        const uint8_t *p = im.at(x, y);
        EXPECT_EQ(255, p[3]);
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << row.name << " is not grey at " << x << "," << y;
        if (y < 5 || y > 17) {
          EXPECT_EQ(0, p[0]) << row.name << " " << x << "," << y;
        }
        peak = std::max(peak, int(p[0]));
        if (y == 5) top_row = std::max(top_row, int(p[0]));
        if (y == 17) bottom_row = std::max(bottom_row, int(p[0]));
        if (p[0] > 40) left = std::min(left, x), right = std::max(right, x);
      }
    EXPECT_EQ(255, peak) << row.name;
    EXPECT_GT(top_row, 40) << row.name;
    EXPECT_GT(bottom_row, 40) << row.name;
    // Centred, with room on both sides so neighbouring glyphs do not touch.
    EXPECT_GE(left, 3) << row.name;
    EXPECT_LE(right, 16) << row.name;
    EXPECT_NEAR(9.5, (left + right) / 2.0, 1.5) << row.name;
  }
}

namespace {

// Every screen's background is plain black from kPlainFootTop down (black at any opacity, or
// transparent over the board's black), so a line of text may lie there over any screen.
TEST(PlainFoot, EveryScreensBackgroundIsBlackThere) {
  for (const char *name : {"board", "mainmenu", "ingamemenu"}) {
    PngImage im;
    std::string error;
    ASSERT_TRUE(DecodePng(ReadSourceFile(std::string("gfx/") + name + ".png"), &im, &error))
        << error;
    ASSERT_EQ(im.height, 480u) << name;
    int lit = 0;
    for (int y = kPlainFootTop; y < 480; y++)
      for (int x = 0; x < static_cast<int>(im.width); x++) {
        const uint8_t *p = im.at(x, y);
        lit += p[3] != 0 && (p[0] | p[1] | p[2]) != 0;
      }
    EXPECT_EQ(lit, 0) << name << ": pixels not black from row " << kPlainFootTop;
  }
}

}  // namespace
