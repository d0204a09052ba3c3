// Recording a game as it is played: BROADSIDE_RECORD=FILE writes what the game saw, frame
// by frame, as an input script (its format in input_script.h), so that the headless
// backend replays it exactly.
//
// A frame's line holds the buttons that went down in it, the pointer, and the answers of
// the clock reads that followed its scan when they are not what a replay's clock would
// answer anyway ("@S1,S2,..."; a replay's clock keeps its last answer). A button is written
// only in the frame it went down, which is all the game reads of it, so the replay sees
// each press where the game saw it. The line is written at the next scan, once its clock
// reads are known, and written at once, so a game that ends badly still leaves every frame
// but its last. Only whole lines stay in the file: a write that fails (a full disk, a file
// size limit) is cut back to the last whole line, said in one line on stderr, and ends the
// recording (BACKEND_RecordingFailed).
//
// The browser has no files: there the recording is kept in memory from the start and the
// page hands it to the player on request (RECORD_ToMemory, RECORD_Text). Only backends with
// files and an environment ask for the file (RECORD_FromEnvironment, from PLATFORM_Start),
// and the code for it is reached only through the pointers that call sets, so none of it
// is linked into the browser's program.
//
// A replay takes at most a million frames (over four and a half hours), so the recording
// stops there: what it holds still replays.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend.h"
#include "input_script.h"
#include "text_input.h"

static const long kMaxRecordedFrames = 1000000;
static const char kHeader[] =
    "# Broadside recording: one line per frame (replay with BROADSIDE_INPUT)\n";

static struct {
  bool env_checked;
  void (*open_file)(void);   // looks at BROADSIDE_RECORD, in the first frame
  void (*write_file)(const std::string &text);  // once the file is open
  std::string path;          // BROADSIDE_RECORD
  int fd = -1;               // the recording's file, -1 when not recording to one
  off_t length;              // bytes written to it, all of them whole lines
  bool in_memory;            // lines go to text instead of file
  std::string text;
  long frames;               // lines written
  bool pending;              // a scanned frame waits for its line
  WPADData frame;            // that frame's record
  std::vector<long> reads;   // the clock's answers since that frame's scan
  bool clock_known;          // a replay's clock answers clock_last when its list runs out
  long clock_last;
} rec;

// The one line on stderr when the recording's file cannot be written.
static void say_failure(const std::string &path, int error) {
  const std::string message = "broadside: cannot write the recording " + TEXT_Quote(path, 200) +
                              ": " + std::strerror(error) + "\n";
  std::fputs(message.c_str(), stderr);
}

// Writes the whole of text at the recording's end, or, when that fails, cuts the file back
// to its last whole line (a short write leaves part of it), says so in one line and stops
// recording: the backend decides what the run does then.
static void write_whole(const std::string &text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(rec.fd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : ENOSPC;
    if (done > 0 && ftruncate(rec.fd, rec.length) != 0) {
      // Not a file that can be cut (a pipe, a device): what was written stays.
    }
    say_failure(rec.path, error);
    close(rec.fd);
    rec.fd = -1;
    BACKEND_RecordingFailed();
    return;
  }
  rec.length += static_cast<off_t>(text.size());
}

static void write_pending(void) {
  if (!rec.pending) return;
  rec.pending = false;
  ScriptFrame frame = {rec.frame.btns_d, rec.frame.ir.valid, rec.frame.ir.x, rec.frame.ir.y,
                       rec.frame.ir.angle};
  // After the list the replay's clock keeps its last value: a closing run of equal answers
  // needs only its first, and one answer equal to the value kept needs none.
  size_t n = rec.reads.size();
  while (n >= 2 && rec.reads[n - 1] == rec.reads[n - 2]) --n;
  if (n > 0 && !(n == 1 && rec.clock_known && rec.reads[0] == rec.clock_last)) {
    frame.clock.assign(rec.reads.begin(), rec.reads.begin() + static_cast<long>(n));
    rec.clock_known = true;
    rec.clock_last = rec.reads[n - 1];
  }
  rec.reads.clear();
  const std::string line = SCRIPT_FrameLine(frame);
  ++rec.frames;
  if (rec.in_memory) {
    rec.text += line;
  } else if (rec.fd >= 0) {
    rec.write_file(line);
  }
}

static void finish(void) {
  write_pending();
  if (rec.fd >= 0) close(rec.fd);
  rec.fd = -1;
}

// The first frame's look at the environment: a recording file if BROADSIDE_RECORD names one.
static void open_from_environment(void) {
  const char *path = std::getenv("BROADSIDE_RECORD");
  if (!path || !*path) return;
  rec.path = path;
  rec.fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (rec.fd < 0) {
    const int error = errno;
    say_failure(path, error);
    std::exit(1);
  }
  rec.write_file = write_whole;
  std::atexit(finish);
  write_whole(kHeader);
}

void RECORD_FromEnvironment(void) { rec.open_file = open_from_environment; }

void RECORD_Frame(const WPADData &record) {
  if (!rec.env_checked) {
    rec.env_checked = true;
    if (rec.open_file) rec.open_file();
  }
  if (rec.fd < 0 && !rec.in_memory) return;
  write_pending();
  if (rec.frames >= kMaxRecordedFrames) return;
  rec.frame = record;
  rec.pending = true;
}

void RECORD_Clock(long seconds) {
  if (rec.pending) rec.reads.push_back(seconds);
}

void RECORD_ToMemory(void) {
  if (rec.fd >= 0 || rec.in_memory) return;
  rec.env_checked = true;
  rec.in_memory = true;
  rec.text = kHeader;
}

const std::string &RECORD_Text(void) {
  write_pending();
  return rec.text;
}
