// The headless backend's controls: the script's text form, the frame hook and PNG files.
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
#include "wpad.h"

namespace {

TEST(HeadlessScriptTest, ParsesEveryFieldForm) {
  const std::string text =
      "# comment line\n"
      "\n"
      "- 0 0 0\n"
      "A+B 1 320.5 240 -17.5   # trailing comment\n"
      "HOME+1+2 1 1 2 *3\n"
      "0x0088 0 -4 1e2 90 *1\n"
      "12 1 nan inf\n"
      "1+A 1 0 0\n"
      "2+HOME 1 0 0\n"
      "0x000000002 1 0 0\n"
      "frames 7,9-11 3\n"
      "frames 2\n"
      "Left\n"
      "Down *2\n";
  HeadlessScript script;
  std::string error;
  ASSERT_TRUE(HEADLESS_ParseInput(text, &script, &error)) << error;
  const std::vector<HeadlessInput> &s = script.input;
  ASSERT_EQ(s.size(), 13u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s[i].step_x | s[i].step_y, 0) << i;
  EXPECT_EQ(s[0].held, 0u);
  EXPECT_EQ(s[0].valid, 0);
  EXPECT_EQ(s[1].held, u32{WPAD_BUTTON_A | WPAD_BUTTON_B});
  EXPECT_EQ(s[1].x, 320.5f);
  EXPECT_EQ(s[1].angle, -17.5f);
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(s[i].held, u32{WPAD_BUTTON_HOME | WPAD_BUTTON_1 | WPAD_BUTTON_2});
    EXPECT_EQ(s[i].angle, 0.0f);
  }
  EXPECT_EQ(s[5].held, 0x88u);
  EXPECT_EQ(s[5].y, 100.0f);
  EXPECT_EQ(s[5].angle, 90.0f);
  EXPECT_EQ(s[6].held, 12u);
  EXPECT_TRUE(std::isnan(s[6].x));
  EXPECT_TRUE(std::isinf(s[6].y));
  // 1 and 2 are names on either side of "+"; a lone number is a number.
  EXPECT_EQ(s[7].held, u32{WPAD_BUTTON_1 | WPAD_BUTTON_A});
  EXPECT_EQ(s[8].held, u32{WPAD_BUTTON_2 | WPAD_BUTTON_HOME});
  EXPECT_EQ(s[9].held, 2u);
  for (uint64_t i = 0; i < 14; ++i) {
    const bool named = i == 2 || i == 3 || i == 7 || (i >= 9 && i <= 11);
    EXPECT_EQ(HEADLESS_FrameListHas(script.write, i), named) << i;
  }
  EXPECT_EQ(s[10].step_x, -1);
  EXPECT_EQ(s[10].step_y, 0);
  EXPECT_EQ(s[10].held, 0u);
  for (int i = 11; i < 13; ++i) EXPECT_TRUE(s[i].step_x == 0 && s[i].step_y == 1) << i;
}

TEST(HeadlessScriptTest, RejectsMalformedLinesNamingThem) {
  const std::string bad[] = {
      "A 1 0",              // too few fields
      "A 1 0 0 0 0",        // too many
      "C 1 0 0",            // unknown button
      "A+ 1 0 0",           // empty name
      "A 2 0 0",            // valid must be 0 or 1
      "A 1 x 0",            // not a number
      "A 1 0 0 *0",         // repeat of nothing
      "A 1 0 0 *",          // repeat without a count
      "A 1 0 0 *2000000",   // longer than any test needs
      "0x1ffffffff 1 0 0",  // more than 32 bits
      "Left 1 0 0",         // an arrow takes no pointer
      "Sideways",           // no such arrow
      "4294967296 1 0 0",   // more than 32 bits
      "0x 1 0 0",           // no digits
      "A 1 0 0 *-18446744073709551615",  // no sign wraps around
      "A 1 0 0 *+3",        // nor any other sign
      "A 1 0 0 *1000001",   // one past the most frames
      "A 1 1e2x 0",         // a number and then some
      std::string("A 1 1\0" "9 0", 9),  // a NUL byte inside a field
      "frames",             // a list of nothing
      "frames 3-1",         // a range backwards
      "frames 1,x",         // not a frame
      "sound 1",            // no such line
  };
  for (const std::string &line : bad) {
    HeadlessScript s;
    s.input = {{1, 1, 1, 1, 1}};
    std::string error;
    EXPECT_FALSE(HEADLESS_ParseInput(std::string("- 0 0 0\n") + line + "\n", &s, &error)) << line;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << ": " << error;
    EXPECT_EQ(s.input.size(), 1u) << "the script is left alone on error";
  }
}

TEST(HeadlessScriptTest, LoadsAScriptFile) {
  std::string path = ::testing::TempDir() + "headless-script-XXXXXX";
  const int fd = mkstemp(path.data());
  ASSERT_GE(fd, 0);
  const std::string text = "B 1 3 4\n- 1 3 4 *2\n";
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  std::string error;
  ASSERT_TRUE(HEADLESS_LoadInputFile(path.c_str(), &error)) << error;
  std::remove(path.c_str());
  WPAD_ScanPads();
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
  const uint64_t before = HEADLESS_FrameCount();
  GFX_InitVideo();
  for (int i = 0; i < 3; ++i) GFX_Render();
  HEADLESS_SetFrameHook(nullptr);
  GFX_Render();
  EXPECT_EQ(seen, (std::vector<uint64_t>{before, before + 1, before + 2}));
  EXPECT_EQ(corner, (std::vector<u32>(3, 0xff000000u)));
  EXPECT_EQ(HEADLESS_FrameCount(), before + 4);
  EXPECT_EQ(HEADLESS_Frame()[640 * 480 - 1], 0xff000000u);
}

TEST(HeadlessFrameTest, PngFilesHoldTheFrameExactly) {
  std::vector<u32> pixels(640 * 480);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<u32>((i % 640) * 0x010203u ^ (i / 640) * 0x030201u);
  std::string path = ::testing::TempDir() + "headless-png-XXXXXX";
  const int fd = mkstemp(path.data());
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(HEADLESS_WritePng(path.c_str(), pixels.data()));
  std::vector<u32> back;
  int w = 0, h = 0;
  ASSERT_TRUE(HEADLESS_ReadPng(path.c_str(), &back, &w, &h));
  std::remove(path.c_str());
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(back, pixels);

  std::vector<u8> a, b;
  ASSERT_TRUE(HEADLESS_EncodePng(pixels.data(), 640, 480, &a));
  ASSERT_TRUE(HEADLESS_EncodePng(pixels.data(), 640, 480, &b));
  EXPECT_EQ(a, b);
  EXPECT_FALSE(HEADLESS_WritePng("/nonexistent/dir/frame.png", pixels.data()));
  EXPECT_FALSE(HEADLESS_ReadPng("/nonexistent/frame.png", &back, &w, &h));
}

}  // namespace
