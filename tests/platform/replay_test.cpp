// Replays of recorded play: the clock's answers in the script's text form, and the clock
// answering them frame by frame through the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "sys.h"
#include "wpad.h"

namespace {

TEST(ReplayClockTest, ParsesClockAnswers) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(SCRIPT_Parse("A 1 1 2 @1700000000\n"
                                  "- 1 1 2 90 @5,0,9223372036854775807\n"
                                  "- 0 1 2 *2\n",
                                  &script, &error))
      << error;
  const std::vector<ScriptFrame> &s = script.input;
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].clock, std::vector<long>{1700000000});
  EXPECT_EQ(s[0].held, u32{WPAD_BUTTON_A});
  EXPECT_EQ(s[1].clock, (std::vector<long>{5, 0, 9223372036854775807L}));
  EXPECT_EQ(s[1].angle, 90.0f);
  EXPECT_TRUE(s[2].clock.empty());
  EXPECT_TRUE(s[3].clock.empty());
}

TEST(ReplayClockTest, RejectsBadClockAnswers) {
  std::string hundred_and_one = "- 1 0 0 @1";
  for (int i = 0; i < 100; ++i) hundred_and_one += ",1";
  const std::string bad[] = {
      "- 1 0 0 @",                      // no answer
      "- 1 0 0 @5,",                    // empty answer
      "- 1 0 0 @,5",                    //
      "- 1 0 0 @5,,6",                  //
      "- 1 0 0 @-1",                    // before the epoch
      "- 1 0 0 @+1",                    //
      "- 1 0 0 @1.5",                   // not whole
      "- 1 0 0 @9223372036854775808",   // beyond a long
      "- 1 0 0 @5 *2",                  // a frame with answers cannot repeat
      "- 1 0 0 @5 @6",                  // one list per frame
      "- 1 @5 0 0",                     // in the wrong place
      hundred_and_one,                  // more answers than a frame has reads
  };
  for (const std::string &line : bad) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(SCRIPT_Parse("- 0 0 0\n" + line + "\n", &s, &error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << " -> " << error;
  }
}

// What SYS_Seconds answers in each frame of a script, reading it reads[i] times in frame i.
std::vector<std::vector<long>> answers(const std::string &text, const std::vector<int> &reads) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(SCRIPT_Parse(text, &script, &error)) << error;
  HEADLESS_SetInput(script.input);
  std::vector<std::vector<long>> got;
  for (int n : reads) {
    WPAD_ScanPads();
    got.emplace_back();
    for (int i = 0; i < n; ++i) got.back().push_back(SYS_Seconds());
  }
  return got;
}

TEST(ReplayClockTest, ClockAnswersInTurnAndKeepsTheLast) {
  SYS_FixSeconds(42);
  const auto got = answers("- 1 0 0\n"          // before any answer: the clock as it was
                           "- 1 0 0 @100,101\n"  // answered in turn, the last kept
                           "- 1 0 0\n"
                           "- 1 0 0 @7\n"
                           "- 1 0 0 @8,9\n",     // unread answers are not carried over
                           {1, 3, 1, 2, 1, 1});  // the last scan finds the script ended
  const std::vector<std::vector<long>> want = {{42}, {100, 101, 101}, {101}, {7, 7}, {8}, {8}};
  EXPECT_EQ(got, want);
  // Fixing the clock ends the replay's hold on it.
  SYS_FixSeconds(43);
  EXPECT_EQ(SYS_Seconds(), 43);
}

}  // namespace
