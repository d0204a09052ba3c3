// Recording a game as it is played: BROADSIDE_RECORD=FILE writes what the game saw, frame
// by frame, as a headless input script (its format in platform/headless/headless.h), so
// that the headless backend replays it exactly.
//
// A frame's line holds the buttons that went down in it, the pointer, and the answers of
// the clock reads that followed its scan when they are not what a replay's clock would
// answer anyway ("@S1,S2,..."; a replay's clock keeps its last answer). A button is written
// only in the frame it went down, which is all the game reads of it, so the replay sees
// each press where the game saw it. The line is written at the next scan, once its clock
// reads are known, and flushed at once, so a game that ends badly still leaves every frame
// but its last.
//
// The browser has no files: there the recording is kept in memory from the start and the
// page hands it to the player on request (RECORD_ToMemory, RECORD_Text).
//
// A replay takes at most a million frames (over four and a half hours), so the recording
// stops there: what it holds still replays.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend.h"

static const long kMaxRecordedFrames = 1000000;
static const char kHeader[] =
    "# Broadside recording: one line per frame (replay with BROADSIDE_INPUT)\n";

static struct {
  bool env_checked;
  FILE *file;
  bool in_memory;            // lines go to text instead of file
  std::string text;
  long frames;               // lines written
  bool pending;              // a scanned frame waits for its line
  WPADData frame;            // that frame's record
  std::vector<long> reads;   // the clock's answers since that frame's scan
  bool clock_known;          // a replay's clock answers clock_last when its list runs out
  long clock_last;
} rec;

static void append_number(std::string *line, double v) {
  char buf[32];
  // Nine significant digits give back the same float when read again.
  std::snprintf(buf, sizeof buf, " %.9g", v);
  *line += buf;
}

static std::string held_field(u32 down) {
  static const struct {
    u32 bit;
    const char *name;
  } kNames[] = {{WPAD_BUTTON_A, "A"}, {WPAD_BUTTON_B, "B"}, {WPAD_BUTTON_1, "1"},
                {WPAD_BUTTON_2, "2"}, {WPAD_BUTTON_HOME, "HOME"}};
  if (down == 0) return "-";
  std::string s;
  u32 named = 0;
  for (const auto &n : kNames) {
    if (!(down & n.bit)) continue;
    if (!s.empty()) s += '+';
    s += n.name;
    named |= n.bit;
  }
  if (named == down) return s;
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(down));
  return buf;
}

static void write_pending(void) {
  if (!rec.pending) return;
  rec.pending = false;
  const WPADData &d = rec.frame;
  std::string line = held_field(d.btns_d);
  line += d.ir.valid ? " 1" : " 0";
  append_number(&line, d.ir.x);
  append_number(&line, d.ir.y);
  if (d.ir.angle != 0.0f) append_number(&line, d.ir.angle);
  // After the list the replay's clock keeps its last value: a closing run of equal answers
  // needs only its first, and one answer equal to the value kept needs none.
  size_t n = rec.reads.size();
  while (n >= 2 && rec.reads[n - 1] == rec.reads[n - 2]) --n;
  if (n > 0 && !(n == 1 && rec.clock_known && rec.reads[0] == rec.clock_last)) {
    for (size_t i = 0; i < n; ++i) {
      line += i == 0 ? " @" : ",";
      line += std::to_string(rec.reads[i]);
    }
    rec.clock_known = true;
    rec.clock_last = rec.reads[n - 1];
  }
  rec.reads.clear();
  line += '\n';
  ++rec.frames;
  if (rec.in_memory) {
    rec.text += line;
  } else {
    std::fputs(line.c_str(), rec.file);
    std::fflush(rec.file);
  }
}

static void finish(void) {
  write_pending();
  if (rec.file) std::fclose(rec.file);
  rec.file = nullptr;
}

void RECORD_Frame(const WPADData &record) {
  if (!rec.env_checked) {
    rec.env_checked = true;
    const char *path = std::getenv("BROADSIDE_RECORD");
    if (path && *path) {
      rec.file = std::fopen(path, "w");
      if (!rec.file) {
        std::fprintf(stderr, "broadside: cannot write the recording %s: %s\n", path,
                     std::strerror(errno));
        std::exit(1);
      }
      std::fputs(kHeader, rec.file);
      std::atexit(finish);
    }
  }
  if (!rec.file && !rec.in_memory) return;
  write_pending();
  if (rec.frames >= kMaxRecordedFrames) return;
  rec.frame = record;
  rec.pending = true;
}

void RECORD_Clock(long seconds) {
  if (rec.pending) rec.reads.push_back(seconds);
}

void RECORD_ToMemory(void) {
  if (rec.file || rec.in_memory) return;
  rec.env_checked = true;
  rec.in_memory = true;
  rec.text = kHeader;
}

const std::string &RECORD_Text(void) {
  write_pending();
  return rec.text;
}
