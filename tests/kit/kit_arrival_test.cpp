// The 2D kit with files of the program's that arrive after start-up, as in the browser: this
// test says which bytes are in memory (SYS_BytesHere, in place of the backend's own).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx.h"
#include "gpu.h"
#include "headless.h"
#include "png_fixture.h"
#include "sys.h"

namespace {

const int W = GPU_FRAME_WIDTH;
const u32 kBlack = 0xff000000u;

// The file that has not arrived yet; everything else is here.
const void *missing;

}  // namespace

bool SYS_BytesHere(const void *file) { return file != missing; }

TEST(KitArrivalTest, AFileNotHereDrawsNothingUntilItArrivesAndIsDecodedWhenItDoes) {
  // The program keeps the file's room for as long as it runs; the page fills it later.
  const std::vector<u8> png = EncodePng(16, 16, PNG_FORMAT_RGBA, SolidRgba(16, 16, 10, 200, 30, 255));
  std::vector<u8> room(png.size(), 0);
  missing = room.data();
  u8 *late = GFX_LoadTexture(room.data());
  u8 *built_in = GFX_LoadTexture(png.data());
  GFX_InitVideo();

  GFX_DrawImg(8, 8, 16, 16, built_in, 0, 1, 1, 255);
  GFX_DrawImg(40, 8, 16, 16, late, 0, 1, 1, 255);
  GFX_Render();
  EXPECT_EQ(HEADLESS_Frame()[10 * W + 10], Argb(10, 200, 30));
  EXPECT_EQ(HEADLESS_Frame()[10 * W + 42], kBlack) << "drawn before its bytes arrived";

  // The file arrives; its texture is decoded then, and the room may change no more.
  std::copy(png.begin(), png.end(), room.begin());
  missing = nullptr;
  GFX_DecodeArrived();
  std::fill(room.begin(), room.end(), 0);
  GFX_DrawImg(40, 8, 16, 16, late, 0, 1, 1, 255);
  GFX_Render();
  EXPECT_EQ(HEADLESS_Frame()[10 * W + 42], Argb(10, 200, 30));
}
