// The built-in images: the embedded bytes, the PNG format the kit needs, and the pictures'
// colours and transparency where the game relies on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "asset_files.h"
#include "layout.h"

namespace {

// Decodes each image once and keeps it in a static map keyed by name. A failed decode is recorded
// as a test failure and cached as an empty image. std::map does not move its elements, so returned
// references stay valid as more images are added.
const PngImage &Image(const std::string &name) {
  static std::map<std::string, PngImage> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    PngImage image;
    std::string error;
    EXPECT_TRUE(DecodePng(ReadSourceFile("gfx/" + name + ".png"), &image, &error)) << name << ": " << error;
    it = cache.emplace(name, image).first;
  }
  return it->second;
}

struct Rgba {
  int r, g, b, a;
};
// Copies pixel (x, y) as ints. It reads rgba directly, so the image must have decoded pixels and
// (x, y) must lie inside it.
Rgba Px(const PngImage &im, int x, int y) {
  const uint8_t *p = im.at(x, y);
  return Rgba{p[0], p[1], p[2], p[3]};
}
// Requires an exact match on all four channels; alpha defaults to fully opaque.
bool Is(Rgba p, int r, int g, int b, int a = 255) { return p.r == r && p.g == g && p.b == b && p.a == a; }
std::string Str(Rgba p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
         std::to_string(p.a) + ")";
}

const Rgba kPanel{0, 70, 199, 255};

}  // namespace

// Compares the array's first bytes, as many as the file holds, with the file.
TEST(AssetImages, EachArrayHoldsItsCommittedFileByteForByte) {
  for (const ImageRow &row : kImages) {
    std::vector<uint8_t> file = ReadSourceFile(std::string("gfx/") + row.name + ".png");
    ASSERT_GT(file.size(), 8u) << row.name;
    EXPECT_EQ(0, std::memcmp(row.data, file.data(), file.size())) << row.name;
  }
}

TEST(AssetImages, HeadersAreTheCataloguesSizeInEightBitRgbaNotInterlaced) {
  size_t texture_bytes = 0;
  for (const ImageRow &row : kImages) {
    const PngImage &im = Image(row.name);
    EXPECT_EQ(static_cast<uint32_t>(row.width), im.width) << row.name;
    EXPECT_EQ(static_cast<uint32_t>(row.height), im.height) << row.name;
    EXPECT_EQ(8, im.bit_depth) << row.name;
    EXPECT_EQ(6, im.colour_type) << row.name;
    EXPECT_EQ(0, im.interlace) << row.name;
    // Width and height must both be multiples of 4, as with 204 = 4 * 51 for youlose and 132 = 4 *
    // 33 for the carrier.
    EXPECT_EQ(0u, im.width % 4) << row.name;
    EXPECT_EQ(0u, im.height % 4) << row.name;
    // Adds up width * height * 4 for every catalogue row, the bytes of its RGBA pixels; the board
    // alone is 1228800. Resizing, adding or removing an image changes the total checked below.
    texture_bytes += static_cast<size_t>(im.width) * im.height * 4;
  }
  EXPECT_EQ(4787840u, texture_bytes);
}

TEST(AssetImages, OpaqueImagesHaveNoSeeThroughPixel) {
  const char *opaque[] = {"board", "fire", "miss", "boat", "mainmenu", "singleplayer_i",
                          "singleplayer_a", "singleplayer_p", "multiplayer_none", "mainmenu_i",
                          "mainmenu_a", "mainmenu_p", "exitgame_p", "exitgame_i", "exitgame_a",
                          "sound_i", "sound_a", "c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8",
                          "c9", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  for (const char *name : opaque) {
    const PngImage &im = Image(name);
    ASSERT_FALSE(im.rgba.empty()) << name;
    int see_through = 0;
    // Alpha is every fourth byte starting at index 3, and any value below 255 counts as
    // see-through.
    for (size_t i = 3; i < im.rgba.size(); i += 4) see_through += im.rgba[i] != 255;
    EXPECT_EQ(0, see_through) << name;
  }
}

TEST(AssetImages, PicturesOnTransparentHaveClearCornersAndAnOpaqueSubject) {
  const char *cutouts[] = {"pointer", "over", "carrier_light", "battleship_light", "destroyer_light",
                           "submarine_light", "patrol_light", "carrier_boat", "battleship_boat",
                           "destroyer_boat", "submarine_boat", "patrol_boat", "youwin", "youlose",
                           "check"};
  for (const char *name : cutouts) {
    const PngImage &im = Image(name);
    ASSERT_FALSE(im.rgba.empty()) << name;
    int w = im.width, h = im.height;
    // All four corners must be fully transparent, and at least 40 pixels must be fully opaque.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(0, Px(im, x, y).a) << name << " at " << x << "," << y;
    int opaque = 0;
    for (size_t i = 3; i < im.rgba.size(); i += 4) opaque += im.rgba[i] == 255;
    EXPECT_GE(opaque, 40) << name;
  }
}

TEST(AssetImages, MarksAreFlatSquaresOfTheirColours) {
  struct {
    const char *name;
    int r, g, b;
  } marks[] = {{"fire", 184, 8, 8}, {"miss", 255, 255, 255}, {"boat", 32, 49, 152}};
  for (auto &m : marks) {
    const PngImage &im = Image(m.name);
    // Every one of the 24 x 24 pixels must be exactly the mark's colour and fully opaque, so a
    // mark fills its whole cell.
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 24; x++) ASSERT_TRUE(Is(Px(im, x, y), m.r, m.g, m.b)) << m.name << " " << x << "," << y;
  }
}

TEST(AssetImages, CellFrameIsAWhiteOutlineInsetByOnePixel) {
  const PngImage &im = Image("over");
  for (int y = 0; y < 28; y++)
    for (int x = 0; x < 28; x++) {
      bool inside = x >= 1 && x <= 26 && y >= 1 && y <= 26;
      // The outline is the 26 x 26 square running from 1 to 26; rows and columns 0 and 27, and the
      // interior, must be transparent. If the frame sits kOverMargin up and left of a cell,
      // columns 1 and 26 fall one pixel outside the 24-pixel cell, inside the 3-pixel gap that
      // kCellPitch - kCellSize leaves.
      bool ring = inside && (x == 1 || x == 26 || y == 1 || y == 26);
      Rgba p = Px(im, x, y);
      if (ring)
        EXPECT_TRUE(Is(p, 255, 255, 255)) << x << "," << y << " " << Str(p);
      else
        EXPECT_EQ(0, p.a) << x << "," << y;
    }
}

TEST(AssetImages, PointerIsAWhiteHandWhoseFingertipIsAtTheCentre) {
  const PngImage &im = Image("pointer");
  int tip_x = -1, tip_y = -1;
  // Scans rows from the top for the first pixel with alpha of at least 128. The break leaves only
  // the inner loop; the tip_y < 0 test then stops the outer one.
  for (int y = 0; y < 60 && tip_y < 0; y++)
    for (int x = 0; x < 60; x++)
      if (Px(im, x, y).a >= 128) {
        tip_x = x, tip_y = y;
        break;
      }
  // The tip must lie within 3 pixels of (30, 30), the middle of the 60 x 60 image.
  EXPECT_NEAR(30, tip_x, 3);
  EXPECT_NEAR(30, tip_y, 3);
  // Nothing lies well above the fingertip: the hand hangs down from the point it marks.
  for (int y = 0; y < tip_y - 1; y++)
    for (int x = 0; x < 60; x++) {
      EXPECT_EQ(0, Px(im, x, y).a) << x << "," << y;
    }
  // The pixel 4 rows below the tip must be near-white and opaque, that is, inside the finger.
  Rgba finger = Px(im, tip_x, tip_y + 4);
  EXPECT_TRUE(finger.r >= 230 && finger.g >= 230 && finger.b >= 230 && finger.a == 255) << Str(finger);
}

TEST(AssetImages, LightsAreBallsOfTheirColours) {
  struct {
    const char *name;
    bool (*hue)(Rgba);
  } lights[] = {
      {"carrier_light", [](Rgba p) { return std::min({p.r, p.g, p.b}) > 170 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30; }},
      {"battleship_light", [](Rgba p) { return p.r > 150 && p.g < 100 && p.b < 100; }},
      {"destroyer_light", [](Rgba p) { return p.g > 150 && p.r < 120 && p.b < 120; }},
      {"submarine_light", [](Rgba p) { return p.r > 150 && p.g > 150 && p.b < 100; }},
      {"patrol_light", [](Rgba p) { return p.b > 150 && p.r < 120 && p.g < 170; }},
  };
  for (auto &l : lights) {
    const PngImage &im = Image(l.name);
    // The centre is sampled at (8, 9), one row below the middle; it must be opaque and pass its
    // light's colour test.
    Rgba centre = Px(im, 8, 9);
    EXPECT_EQ(255, centre.a) << l.name;
    EXPECT_TRUE(l.hue(centre)) << l.name << " " << Str(centre);
    // Round: the middle of each edge is covered, the corners are not.
    for (auto [x, y] : {std::pair{8, 1}, {1, 8}, {14, 8}, {8, 14}}) EXPECT_GT(Px(im, x, y).a, 200) << l.name;
  }
}

TEST(AssetImages, ShipsLeaveAMarginOfTheirCellsAndRunTheirWholeLength) {
  for (const char *name : {"carrier_boat", "battleship_boat", "destroyer_boat", "submarine_boat", "patrol_boat"}) {
    const PngImage &im = Image(name);
    int h = im.height;
    // Columns 0, 1, 22 and 23 must be transparent in every row, and the top and bottom rows must
    // be transparent too.
    for (int y = 0; y < h; y++)
      for (int x : {0, 1, 22, 23}) ASSERT_EQ(0, Px(im, x, y).a) << name << " " << x << "," << y;
    for (int x = 0; x < 24; x++) {
      EXPECT_EQ(0, Px(im, x, 0).a) << name;
      EXPECT_EQ(0, Px(im, x, h - 1).a) << name;
    }
    // Along centre column 12, the first opaque row must be at most 6 and the last at least h - 8;
    // for the 132-tall carrier that means row 124 or later.
    int first = -1, last = -1;
    for (int y = 0; y < h; y++)
      if (Px(im, 12, y).a == 255) {
        if (first < 0) first = y;
        last = y;
      }
    EXPECT_LE(first, 6) << name;
    EXPECT_GE(last, h - 8) << name;
  }
}

TEST(AssetImages, BannersAndTickAreWhiteAndBlackInk) {
  for (const char *name : {"youwin", "youlose"}) {
    const PngImage &im = Image(name);
    int white = 0;
    // Counts pixels that are near white and fully opaque; each banner needs at least 300.
    for (size_t i = 0; i < im.rgba.size(); i += 4)
      white += im.rgba[i] >= 245 && im.rgba[i + 1] >= 245 && im.rgba[i + 2] >= 245 && im.rgba[i + 3] == 255;
    EXPECT_GE(white, 300) << name;
  }
  const PngImage &tick = Image("check");
  // Every pixel of the tick with any coverage must be dark, with no channel at 40 or above.
  for (size_t i = 0; i < tick.rgba.size(); i += 4)
    if (tick.rgba[i + 3] > 0) {
      ASSERT_LT(std::max({tick.rgba[i], tick.rgba[i + 1], tick.rgba[i + 2]}), 40);
    }
}

TEST(AssetImages, ButtonsShowTheirStatesOnPanelBlue) {
  struct {
    const char *name;
    Rgba face;
    bool pressed;
  } buttons[] = {
      {"singleplayer_i", {102, 156, 255, 255}, false}, {"singleplayer_a", {177, 204, 255, 255}, false},
      {"singleplayer_p", {177, 204, 255, 255}, true},  {"multiplayer_none", {153, 153, 153, 255}, false},
      {"mainmenu_i", {102, 156, 255, 255}, false},     {"mainmenu_a", {177, 204, 255, 255}, false},
      {"mainmenu_p", {177, 204, 255, 255}, true},      {"exitgame_i", {102, 156, 255, 255}, false},
      {"exitgame_a", {177, 204, 255, 255}, false},     {"exitgame_p", {177, 204, 255, 255}, true},
  };
  auto light = [](Rgba p) { return p.r + p.g + p.b; };
  for (auto &b : buttons) {
    const PngImage &im = Image(b.name);
    // The corners must be exactly the panel blue (0, 70, 199), the same blue the menu-background
    // tests check.
    for (auto [x, y] : {std::pair{0, 0}, {303, 0}, {0, 63}, {303, 63}})
      EXPECT_TRUE(Is(Px(im, x, y), 0, 70, 199)) << b.name << " corner " << x << "," << y;
    // The face colour is sampled at (24, 32), left of the label at half height.
    Rgba face = Px(im, 24, 32);
    EXPECT_TRUE(Is(face, b.face.r, b.face.g, b.face.b)) << b.name << " " << Str(face);
    // The bevel: lit along the top and shaded along the bottom, the other way round when
    // pressed in.
    int top = light(Px(im, 152, 4)), bottom = light(Px(im, 152, 59));
    // Brightness is compared between rows 4 and 59 in column 152.
    if (b.pressed)
      EXPECT_LT(top, bottom) << b.name;
    else
      EXPECT_GT(top, bottom) << b.name;
    // A dark label in the middle.
    int dark = 0;
    // Counts pixels in the label box (x 60..243, y 16..47) whose channel sum is under 250; at
    // least 150 are required.
    for (int y = 16; y < 48; y++)
      for (int x = 60; x < 244; x++) dark += light(Px(im, x, y)) < 250;
    EXPECT_GE(dark, 150) << b.name;
  }
}

TEST(AssetImages, SoundEntriesHaveAnEmptyBoxWhereTheTickLands) {
  const PngImage &idle = Image("sound_i"), &over = Image("sound_a"), &tick = Image("check");
  for (const PngImage *im : {&idle, &over})
    for (auto [x, y] : {std::pair{0, 0}, {303, 0}, {0, 63}, {303, 63}, {30, 32}, {280, 32}})
      EXPECT_TRUE(Is(Px(*im, x, y), 0, 70, 199)) << x << "," << y;
  auto sum = [](Rgba p) { return p.r + p.g + p.b; };
  // Point (70, 36) is inside the sound entry's box. It must be light (channel sum above 500), and
  // lighter still in the pointer-over image.
  EXPECT_GT(sum(Px(idle, 70, 36)), 500);
  EXPECT_GT(sum(Px(over, 70, 36)), sum(Px(idle, 70, 36)));
  // The tick is drawn over the sound entry of each menu: its lowest point falls in the box.
  int low_x = 0, low_y = -1;
  // The last fully opaque pixel found is in the lowest row that holds one, and it is the rightmost
  // in that row.
  for (int y = 0; y < 36; y++)
    for (int x = 0; x < 36; x++)
      if (Px(tick, x, y).a == 255) low_x = x, low_y = y;
  ASSERT_GE(low_y, 0);
  // These are the tick's offsets within the entry: main menu (220 - 168, 350 - 332) = (52, 18) and
  // in-game (221 - 168, 320 - 301) = (53, 19). The tick's lowest pixel, moved by these, must land
  // on the light box of the idle image.
  for (auto [dx, dy] : {std::pair{kMainCheckLeft - kMenuLeft, kMainCheckTop - kMainSoundTop},
                        {kInGameCheckLeft - kMenuLeft, kInGameCheckTop - kInGameSoundTop}}) {
    Rgba under = Px(idle, low_x + dx, low_y + dy);
    EXPECT_GT(sum(under), 500) << "tick's lowest point over " << Str(under);
  }
}

TEST(AssetImages, MainMenuIsABluePanelOnBlack) {
  const PngImage &im = Image("mainmenu");
  for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {20, 240}, {620, 240}, {320, 15}, {320, 460}})
    EXPECT_TRUE(Is(Px(im, x, y), 0, 0, 0)) << x << "," << y;
  // The last point is at kMainSoundTop + kEntryHeight = 396, the row just below the sound entry,
  // so the panel must reach at least one row past that entry.
  for (auto [x, y] : {std::pair{100, 300}, {540, 400}, {320, 250}, {kMenuLeft, kSinglePlayerTop},
                      {kMenuLeft + kEntryWidth - 1, kMainSoundTop + kEntryHeight}})
    EXPECT_TRUE(Is(Px(im, x, y), 0, 70, 199)) << x << "," << y << " " << Str(Px(im, x, y));
}

TEST(AssetImages, InGameMenuDimsTheBoardAroundAnOpaquePanelWithTwoCentredLines) {
  const PngImage &im = Image("ingamemenu");
  // The surround must be black at alpha 179, the dimming over the board.
  for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {60, 240}, {580, 240}, {320, 40}, {320, 470}})
    EXPECT_TRUE(Is(Px(im, x, y), 0, 0, 0, 179)) << x << "," << y << " " << Str(Px(im, x, y));
  // The last point is the sound entry's bottom row, 301 + 64 - 1 = 364.
  for (auto [x, y] : {std::pair{320, 250}, {150, 300}, {490, 200}, {kMenuLeft, kBackToMenuTop},
                      {kMenuLeft + kEntryWidth - 1, kInGameSoundTop + kEntryHeight - 1}})
    EXPECT_TRUE(Is(Px(im, x, y), 0, 70, 199)) << x << "," << y << " " << Str(Px(im, x, y));
  // Under the panel: two lines of white text, each centred on the screen.
  std::vector<int> rows;
  // Collects every row from 376 down that holds at least one pure, opaque white pixel.
  for (int y = 376; y < 480; y++) {
    bool ink = false;
    for (int x = 0; x < 640; x++) ink |= Is(Px(im, x, y), 255, 255, 255);
    if (ink) rows.push_back(y);
  }
  ASSERT_FALSE(rows.empty());
  std::vector<std::pair<int, int>> lines;
  // Consecutive rows merge into one line, and a gap of at least one row without ink starts the
  // next; exactly two lines must result.
  for (int y : rows)
    if (lines.empty() || y > lines.back().second + 1)
      lines.push_back({y, y});
    else
      lines.back().second = y;
  ASSERT_EQ(2u, lines.size());
  for (auto [top, bottom] : lines) {
    int left = 640, right = -1;
    for (int y = top; y <= bottom; y++)
      for (int x = 0; x < 640; x++)
        if (Px(im, x, y).a > 179) left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR(319.5, (left + right) / 2.0, 1.5) << "line at " << top;
    EXPECT_GT(right - left, 200);
  }
}
