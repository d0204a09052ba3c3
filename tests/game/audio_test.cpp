// The clips a game plays, found in the captured audio: every event starts its own clip in
// the audio of the frame in which it happened, and nothing plays with sound off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets.h"
#include "fleet.h"
#include "game_driver.h"
#include "headless_audio.h"
#include "loop.h"
#include "oggplayer.h"

namespace {

constexpr u32 A = WPAD_BUTTON_A;
constexpr size_t kFrame = HEADLESS_AUDIO_FRAMES_PER_FRAME;

struct Event {
  uint64_t frame;
  int clip;  // index into the clips below
};

const struct {
  const char *name;
  const unsigned char *data;
  const int *size;
} clips[] = {{"start", start, &start_size}, {"splash", splash, &splash_size},
             {"xplode", xplode, &xplode_size}, {"win", win, &win_size}, {"lose", lose, &lose_size}};

std::vector<s16> captured_left() {
  size_t frames = 0;
  const s16 *audio = HEADLESS_AudioCaptured(&frames);
  std::vector<s16> left(frames);
  for (size_t i = 0; i < frames; i++) left[i] = audio[2 * i];
  return left;
}

// Each clip played alone through the same kit, from its first block.
std::vector<std::vector<s16>> play_references() {
  std::vector<std::vector<s16>> refs;
  for (const auto &c : clips) {
    StopOgg();
    HEADLESS_AudioFrame();  // let a cut-off clip fade out
    HEADLESS_AudioCaptureStart();
    PlayOgg(mem_open(reinterpret_cast<const char *>(c.data), *c.size), 0, 0);
    for (int i = 0; i < 8; i++) HEADLESS_AudioFrame();
    refs.push_back(captured_left());
  }
  return refs;
}

size_t first_sound(const std::vector<s16> &a, size_t from) {
  while (from < a.size() && a[from] == 0) from++;
  return from;
}

// How well the audio from `at` matches the reference from its first sound, leaving out the
// first 10 ms (where a clip cut off just before fades out): normalised correlation over
// 20 ms, 1 for the same samples.
double match(const std::vector<s16> &audio, size_t at, const std::vector<s16> &ref) {
  const size_t skip = 480, n = 960, r0 = first_sound(ref, 0) + skip;
  at += skip;
  if (at + n > audio.size() || r0 + n > ref.size()) return 0;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; i++) {
    ab += double(audio[at + i]) * ref[r0 + i];
    aa += double(audio[at + i]) * audio[at + i];
    bb += double(ref[r0 + i]) * ref[r0 + i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Plays a game to its end, noting every event and the clip it should start.
std::vector<Event> play_game(GameDriver &game, bool fire_at_ships) {
  std::vector<Event> events;
  game.frame(A, 320, 150);
  events.push_back({game.frames() - 1, 0});
  game.frame(0, 320, 150);
  game.place_fleet();
  const auto ships = game.computer_ships();
  size_t next_ship = 0;
  while (loop.whowon == 0) {
    int x = -1, y = -1;
    for (int cx = 0; cx < 10 && x < 0; cx++)
      for (int cy = 0; cy < 10 && x < 0; cy++)
        if (oponent[cx][cy] == CELL_WATER) x = cx, y = cy;
    // Two shots in three at ships when winning, so both sounds of a shot come up.
    if (fire_at_ships && (playertry % 3 != 2 || x < 0)) std::tie(x, y) = ships[next_ship++];
    game.idle(10);  // the computer's clip plays a while before the next shot cuts it off
    game.frame(A, computerx(x), celly(y));
    events.push_back({game.frames() - 1, loop.whowon == 1 ? 3 : oponent[x][y] == CELL_HIT ? 2 : 1});
    while (!loop.playerturn && loop.whowon == 0) {
      const int tries = oponenttry;
      game.frame(0, 20, 20);
      if (oponenttry != tries)
        events.push_back({game.frames() - 1, loop.whowon == 2 ? 4 : player[intxcomp][intycomp] == CELL_HIT ? 2 : 1});
    }
  }
  game.idle(400);
  return events;
}

void expect_clips_at_events(GameDriver &game, bool fire_at_ships) {
  HEADLESS_AudioCaptureStart();
  const std::vector<Event> events = play_game(game, fire_at_ships);
  const std::vector<s16> audio = captured_left();
  const auto refs = play_references();
  ASSERT_GT(events.size(), 30u);
  for (const Event &e : events) {
    // The best match among the clips, starting anywhere in the audio of the event's frame.
    int best = -1;
    double best_score = 0.99;
    for (size_t at = e.frame * kFrame; at < (e.frame + 1) * kFrame; at++)
      for (int c = 0; c < 5; c++) {
        const double s = match(audio, at, refs[c]);
        if (s > best_score) best_score = s, best = c;
      }
    EXPECT_EQ(best, e.clip) << "expected " << clips[e.clip].name << " at frame " << e.frame;
  }
}

TEST(GameAudio, EveryShotStartsItsClipInItsFrameWinning) {
  GameDriver game;
  game.start();
  expect_clips_at_events(game, true);
}

TEST(GameAudio, EveryShotStartsItsClipInItsFrameLosing) {
  GameDriver game;
  game.start();
  expect_clips_at_events(game, false);
}

TEST(GameAudio, SoundOffPlaysNothing) {
  GameDriver game;
  game.start();
  game.press(A, 300, 360);  // sound off in the main menu
  ASSERT_FALSE(loop.issound);
  HEADLESS_AudioCaptureStart();
  play_game(game, true);
  const std::vector<s16> audio = captured_left();
  EXPECT_EQ(first_sound(audio, 0), audio.size());
}

// Button 1 on the game screen stops the clip at once; the main menu's sound entry lets it
// play on.
TEST(GameAudio, OneStopsTheClipTheMenuEntryDoesNot) {
  GameDriver game;
  game.start();
  HEADLESS_AudioCaptureStart();
  game.press(A, 320, 150);  // the start clip plays
  game.idle(20);
  game.press(WPAD_BUTTON_1, 20, 20);
  const uint64_t off = game.frames() - 2;
  game.idle(30);
  std::vector<s16> audio = captured_left();
  EXPECT_LT(first_sound(audio, (off - 1) * kFrame), off * kFrame);  // it was playing
  EXPECT_EQ(first_sound(audio, (off + 2) * kFrame), audio.size());   // then silence
  // Sound on again, a new game with its clip, back to the main menu, sound off there.
  game.press(WPAD_BUTTON_1, 20, 20);
  game.press(WPAD_BUTTON_2, 20, 20);
  game.press(WPAD_BUTTON_HOME, 20, 20);
  game.press(A, 300, 200);
  ASSERT_TRUE(loop.isgamemenu);
  HEADLESS_AudioCaptureStart();
  game.press(A, 300, 360);
  ASSERT_FALSE(loop.issound);
  game.idle(30);
  audio = captured_left();
  EXPECT_LT(first_sound(audio, 30 * kFrame), audio.size());  // still playing
}

}  // namespace
