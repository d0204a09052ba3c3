// Input scripts: the text form read back field by field, refused line by line, and written
// by the recorder so that reading gives back the frame it wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "input_script.h"
#include "wpad.h"

namespace {

TEST(InputScriptTest, ParsesEveryFieldForm) {
  const std::string text =
      "# comment line\n"
      "\n"
      "- 0 0 0\n"
      "A+B 1 320.5 240 -17.5   # trailing comment\n"
      "HOME+1+2 1 1 2 *3\n"
      "0x0088 0 -4 1e2 90 *1\n"
      "12 1 -0 1e-3\n"
      "1+A 1 0 0\n"
      "2+HOME 1 0 0\n"
      "0x000000002 1 0 0\n"
      "frames 7,9-11 3\n"
      "frames 2\n"
      "Left\n"
      "Down *2\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(SCRIPT_Parse(text, &script, &error)) << error;
  const std::vector<ScriptFrame> &s = script.input;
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
  EXPECT_EQ(s[6].x, 0.0f);
  EXPECT_EQ(s[6].y, 1e-3f);
  // 1 and 2 are names on either side of "+"; a lone number is a number.
  EXPECT_EQ(s[7].held, u32{WPAD_BUTTON_1 | WPAD_BUTTON_A});
  EXPECT_EQ(s[8].held, u32{WPAD_BUTTON_2 | WPAD_BUTTON_HOME});
  EXPECT_EQ(s[9].held, 2u);
  for (uint64_t i = 0; i < 14; ++i) {
    const bool named = i == 2 || i == 3 || i == 7 || (i >= 9 && i <= 11);
    EXPECT_EQ(SCRIPT_FrameListHas(script.write, i), named) << i;
  }
  EXPECT_EQ(s[10].step_x, -1);
  EXPECT_EQ(s[10].step_y, 0);
  EXPECT_EQ(s[10].held, 0u);
  for (int i = 11; i < 13; ++i) EXPECT_TRUE(s[i].step_x == 0 && s[i].step_y == 1) << i;
}

TEST(InputScriptTest, RejectsMalformedLinesNamingThem) {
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
      "A 1 nan 0",          // no point: not a finite number
      "A 1 300 NaN",        //
      "A 1 -inf 0",         //
      "A 1 0 infinity",     //
      "A 1 0 1e39",         // beyond a float
      "A 1 0 0 nan",        // nor an angle
      std::string("A 1 1\0" "9 0", 9),  // a NUL byte inside a field
      "frames",             // a list of nothing
      "frames 3-1",         // a range backwards
      "frames 1,x",         // not a frame
      "sound 1",            // no such line
  };
  for (const std::string &line : bad) {
    InputScript s;
    s.input = {{1, 1, 1, 1, 1}};
    std::string error;
    EXPECT_FALSE(SCRIPT_Parse(std::string("- 0 0 0\n") + line + "\n", &s, &error)) << line;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << ": " << error;
    EXPECT_EQ(s.input.size(), 1u) << "the script is left alone on error";
  }
}

// Every frame the recorder can write reads back as itself: named and unnamed buttons, the
// pointer's full float precision, an angle only when it is not 0, clock answers.
TEST(InputScriptTest, WrittenLinesReadBackAsTheSameFrame) {
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  const f32 big = std::numeric_limits<f32>::max();
  const std::vector<ScriptFrame> frames = {
      {0, 0, 0, 0, 0},
      {WPAD_BUTTON_A | WPAD_BUTTON_HOME, 1, 320.5f, 240.25f, 0},
      {WPAD_BUTTON_1 | WPAD_BUTTON_2 | WPAD_BUTTON_B, 1, 1.0f / 3, -2.0f / 7, -17.125f},
      {WPAD_BUTTON_A | 0x8000u, 1, -0.0f, tiny, 90},  // a bit without a name
      {0xffffffffu, 0, big, -big, 1e-7f},
      {WPAD_BUTTON_2, 1, 603, 2, 0, 0, 0, {1700000000}},
      {0, 1, 0.1f, 0.2f, 0.3f, 0, 0, {0, 5, 9223372036854775807L}},
  };
  std::string text;
  for (const ScriptFrame &f : frames) text += SCRIPT_FrameLine(f);
  InputScript script;
  std::string error;
  ASSERT_TRUE(SCRIPT_Parse(text, &script, &error)) << error << "\n" << text;
  ASSERT_EQ(script.input.size(), frames.size()) << text;
  for (size_t i = 0; i < frames.size(); ++i) {
    const ScriptFrame &want = frames[i], &got = script.input[i];
    EXPECT_EQ(got.held, want.held) << i;
    EXPECT_EQ(got.valid, want.valid) << i;
    EXPECT_EQ(std::signbit(got.x), std::signbit(want.x)) << i;
    EXPECT_EQ(got.x, want.x) << i;
    EXPECT_EQ(got.y, want.y) << i;
    EXPECT_EQ(got.angle, want.angle) << i;
    EXPECT_EQ(got.clock, want.clock) << i;
    EXPECT_EQ(got.step_x | got.step_y, 0) << i;
  }
  EXPECT_EQ(SCRIPT_FrameLine(frames[1]), "A+HOME 1 320.5 240.25\n");
}

// The recorder writes its numbers itself, as C's "%.9g" would, and held bits without a
// name as "0x%x": checked against printf over floats of every exponent and both signs
// (subnormals, the largest, nan and inf), numbers whose tenth digit is a 5 with nothing
// after it (rounded half to even) and the edges of the exponent form.
TEST(InputScriptTest, WritesNumbersAsPrintfDoes) {
  std::vector<f32> values = {0.0001f, 0.00001f, 9.9999997e-5f, 1e8f, 999999936.0f, 1e9f,
                             1234567.125f, 1234567.375f, 1234567.625f, 1234567.875f,
                             std::numeric_limits<f32>::quiet_NaN(),
                             -std::numeric_limits<f32>::quiet_NaN(),
                             std::numeric_limits<f32>::infinity()};
  for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521) {
    const u32 b = static_cast<u32>(bits);
    f32 v;
    std::memcpy(&v, &b, sizeof v);
    values.push_back(v);
  }
  for (int i = 0; i < 126; ++i) {
    values.push_back(std::ldexp(1.0f, i - 149));
    values.push_back(std::nextafter(std::ldexp(1.0f, i), 0.0f));
  }
  // Four digits, a point and six more ending in 5: k / 64 for odd k.
  for (int k = 64001; k < 640000; k += 2 * 377) values.push_back(k / 64.0f);
  for (const f32 v : values) {
    for (const f32 x : {v, -v}) {
      char want[64];
      std::snprintf(want, sizeof want, "- 1 %.9g 0\n", static_cast<double>(x));
      EXPECT_EQ(SCRIPT_FrameLine({0, 1, x, 0, 0}), want);
    }
  }
  for (const u32 held : {0x8000u, 0x10u | WPAD_BUTTON_A, 0xffffffffu, 0x80000000u}) {
    char want[64];
    std::snprintf(want, sizeof want, "0x%x 0 0 0\n", static_cast<unsigned>(held));
    EXPECT_EQ(SCRIPT_FrameLine({held, 0, 0, 0, 0}), want);
  }
}

}  // namespace
