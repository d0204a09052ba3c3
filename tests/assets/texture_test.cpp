// initstuff with the real kit on the headless backend: each handle, drawn at its catalogue
// size, puts its whole image on the frame pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "gfx.h"
#include "asset_files.h"
#include "headless.h"
#include "textures.h"
#include "texture_handles.h"

namespace {

class Textures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    initstuff();
    GFX_InitVideo();
  }
};

int Channel(u32 px, int shift) { return (px >> shift) & 255; }

}  // namespace

TEST_F(Textures, EveryHandleIsSetAndDistinct) {
  std::set<const u8 *> seen;
  for (u8 **h : kHandles) {
    EXPECT_NE(nullptr, *h);
    seen.insert(*h);
  }
  EXPECT_EQ(53u, seen.size());
}

TEST_F(Textures, EachHandleDrawsItsOwnImageUndistortedPixelForPixel) {
  for (int i = 0; i < 53; i++) {
    const ImageRow &row = kImages[i];
    PngImage png;
    std::string error;
    ASSERT_TRUE(DecodePng(ReadSourceFile(std::string("gfx/") + row.name + ".png"), &png, &error));
    // Away from the frame's edges, so that a shifted or stretched picture shows.
    const int ox = row.width < 640 ? 7 : 0, oy = row.height < 480 ? 5 : 0;
    GFX_DrawImg(ox, oy, row.width, row.height, *kHandles[i], 0, 1, 1, 255);
    GFX_Render();
    const u32 *frame = HEADLESS_Frame();
    int wrong = 0;
    for (int y = 0; y < GPU_FRAME_HEIGHT; y++)
      for (int x = 0; x < GPU_FRAME_WIDTH; x++) {
        int r = 0, g = 0, b = 0;
        if (x >= ox && x < ox + row.width && y >= oy && y < oy + row.height) {
          // The image composed over the black frame.
          const uint8_t *p = png.at(x - ox, y - oy);
          r = (p[0] * p[3] + 127) / 255, g = (p[1] * p[3] + 127) / 255, b = (p[2] * p[3] + 127) / 255;
        }
        u32 px = frame[y * GPU_FRAME_WIDTH + x];
        if (std::abs(Channel(px, 16) - r) > 1 || std::abs(Channel(px, 8) - g) > 1 || std::abs(Channel(px, 0) - b) > 1)
          wrong++;
      }
    EXPECT_EQ(0, wrong) << row.name << " drawn through handle " << i;
  }
}

TEST_F(Textures, InGameBackdropShowsTheBoardAtThirtyPercent) {
  GFX_DrawImg(0, 0, 640, 480, texBoard, 0, 1, 1, 255);
  GFX_Render();
  std::vector<u32> board(HEADLESS_Frame(), HEADLESS_Frame() + 640 * 480);
  GFX_DrawImg(0, 0, 640, 480, texBoard, 0, 1, 1, 255);
  GFX_DrawImg(0, 0, 640, 480, texInGameMenu, 0, 1, 1, 255);
  GFX_Render();
  const u32 *dimmed = HEADLESS_Frame();
  // Squares of both grids outside the panel, and a caption under the human's grid.
  for (auto [x, y] : {std::pair{40, 130}, {100, 200}, {560, 300}, {600, 150}, {80, 406}}) {
    u32 before = board[y * 640 + x], after = dimmed[y * 640 + x];
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(Channel(before, shift) * 76 / 255.0, Channel(after, shift), 1.0) << x << "," << y;
  }
}
