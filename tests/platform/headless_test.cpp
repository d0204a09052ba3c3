// The headless backend's controls: script files, the frame hook and PNG files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx.h"
#include "gpu.h"
#include "headless.h"
#include "png_fixture.h"
#include "wpad.h"

namespace {

// Loads a two-line script from a temporary file: B held with the pointer valid at (3, 4), then
// nothing held at the same point for two frames.
TEST(HeadlessScriptTest, LoadsAScriptFile) {
  std::string path = ::testing::TempDir() + "headless-script-XXXXXX";
  // mkstemp replaces the XXXXXX in place, which is why the path is kept in a writable string.
  const int fd = mkstemp(path.data());
  ASSERT_GE(fd, 0);
  const std::string text = "B 1 3 4\n- 1 3 4 *2\n";
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  std::string error;
  ASSERT_TRUE(HEADLESS_LoadInputFile(path.c_str(), &error)) << error;
  std::remove(path.c_str());
  WPAD_ScanPads();
  // The first scan after loading plays the script's first line, so B shows as newly down.
  EXPECT_EQ(WPAD_ButtonsDown(0), u32{WPAD_BUTTON_B});
  EXPECT_EQ(WPAD_Data(0)->ir.x, 3.0f);
  EXPECT_FALSE(HEADLESS_LoadInputFile("/nonexistent/script", &error));
  EXPECT_NE(error.find("/nonexistent/script"), std::string::npos);
}

TEST(HeadlessFrameTest, TheHookSeesEveryShownFrameInOrder) {
  std::vector<uint64_t> seen;
  std::vector<u32> corner;
  HEADLESS_SetFrameHook([&](uint64_t index, const u32 *pixels) {
    seen.push_back(index);
    corner.push_back(pixels[0]);
  });
  // The frame count runs on across tests, so the expected indices are taken relative to this
  // value.
  const uint64_t before = HEADLESS_FrameCount();
  GFX_InitVideo();
  for (int i = 0; i < 3; ++i) GFX_Render();
  HEADLESS_SetFrameHook(nullptr);
  // This fourth render has no hook: it is counted but not seen.
  GFX_Render();
  EXPECT_EQ(seen, (std::vector<uint64_t>{before, before + 1, before + 2}));
  EXPECT_EQ(corner, (std::vector<u32>(3, 0xff000000u)));
  EXPECT_EQ(HEADLESS_FrameCount(), before + 4);
  EXPECT_EQ(HEADLESS_Frame()[640 * 480 - 1], 0xff000000u);
}

TEST(HeadlessFrameTest, PngFilesHoldTheFrameExactly) {
  std::vector<u32> pixels(640 * 480);
  // Column and row are spread over the three low bytes and XORed, so neighbours differ; pixel 641
  // (column 1, row 1) is 0x010203 ^ 0x030201, giving 0xff020002 once the top byte is set.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<u32>((i % 640) * 0x010203u ^ (i / 640) * 0x030201u);
  std::string path = ::testing::TempDir() + "headless-png-XXXXXX";
  const int fd = mkstemp(path.data());
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(HEADLESS_WritePng(path.c_str(), pixels.data()));
  std::vector<u32> back;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPngFile(path.c_str(), &back, &w, &h));
  std::remove(path.c_str());
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(back, pixels);

  // Encoding the same frame twice must give the same bytes.
  std::vector<u8> a, b;
  ASSERT_TRUE(HEADLESS_EncodePng(pixels.data(), 640, 480, &a));
  ASSERT_TRUE(HEADLESS_EncodePng(pixels.data(), 640, 480, &b));
  EXPECT_EQ(a, b);
  EXPECT_FALSE(HEADLESS_WritePng("/nonexistent/dir/frame.png", pixels.data()));
  EXPECT_FALSE(ReadPngFile("/nonexistent/frame.png", &back, &w, &h));
}

}  // namespace
