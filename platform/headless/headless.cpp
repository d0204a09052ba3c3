// The headless backend: an offscreen frame, input from a script, no waiting.
#include "headless.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "gpu.h"
#include "headless_audio.h"
#include "pointer_step.h"
#include "sys.h"
#include "text_input.h"
#include "video.h"

static struct {
  std::vector<ScriptFrame> script;
  size_t next;                  // the record the next scan takes
  bool script_set;              // a script was given (by a test or the environment)
  bool environment_read;        // BROADSIDE_INPUT, _FRAMES_DIR, _FRAMES and _WAV were read
  std::string frames_dir;       // BROADSIDE_FRAMES_DIR, empty when frames are not written
  ScriptFrameList frames;     // the frames to write, from the environment and the script
  int exit_status;              // the status a failure after start-up ends the run with
  ScriptFrame last;           // what the last scan reported
  bool placed;                  // the pointer has been valid at least once
  const u32 *frame;             // the frame buffer of the last shown frame
  uint64_t frames_shown;
  bool quiet;                   // the game's word on the last frame
  std::function<void(uint64_t, const u32 *)> hook;
  FILE *status_file;            // BROADSIDE_STATUS, null when messages are not written
  std::string status;           // the message the game last handed down
} headless;

// A failure at start-up: one line, status 1, before anything was written.
[[noreturn]] static void fail_at_start(const std::string &line) {
  std::fprintf(stderr, "broadside: %s\n", line.c_str());
  std::exit(1);
}

// A failure after start-up: write no more files, and end the run at the end of this frame
// with status 1.
static void end_run_failed(void) {
  if (!headless.exit_status) headless.exit_status = 1;
  headless.frames_dir.clear();
  SYS_RequestExit();
}

// The same, saying why in one line.
static void fail_run(const std::string &line) {
  std::fprintf(stderr, "broadside: %s\n", line.c_str());
  end_run_failed();
}

// A recording that cannot be written ends a headless run: a replay made from it would not
// be whole.
void BACKEND_RecordingFailed(void) { end_run_failed(); }

// The frame folder can take files: it is a folder, and a file can be made in it.
static void check_frames_dir(const std::string &dir) {
  const std::string name = "BROADSIDE_FRAMES_DIR " + TEXT_Quote(dir, 200);
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) fail_at_start(name + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) fail_at_start(name + ": not a folder");
  std::string probe = dir + "/.broadside-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) fail_at_start(name + ": cannot write there: " + std::strerror(errno));
  close(fd);
  unlink(probe.c_str());
}

// The environment, once, before the first frame: every variable is checked here, so that
// a run that cannot do what it was asked ends before it starts.
static void read_environment(void) {
  if (headless.environment_read) return;
  headless.environment_read = true;
  const char *input = std::getenv("BROADSIDE_INPUT");
  if (!headless.script_set && input && *input) {
    std::string error;
    if (!HEADLESS_LoadInputFile(input, &error)) fail_at_start("BROADSIDE_INPUT: " + error);
  }
  if (const char *dir = std::getenv("BROADSIDE_FRAMES_DIR"); dir && *dir) {
    check_frames_dir(dir);
    headless.frames_dir = dir;
  }
  if (const char *list = std::getenv("BROADSIDE_FRAMES"); list && *list) {
    std::string error;
    if (headless.frames_dir.empty()) fail_at_start("BROADSIDE_FRAMES needs BROADSIDE_FRAMES_DIR");
    if (!SCRIPT_ParseFrameList(list, &headless.frames, &error)) {
      fail_at_start("BROADSIDE_FRAMES: " + error);
    }
  }
  if (const char *path = std::getenv("BROADSIDE_STATUS"); path && *path) {
    headless.status_file = std::fopen(path, "w");
    if (!headless.status_file) {
      fail_at_start("BROADSIDE_STATUS " + TEXT_Quote(path, 200) + ": " + std::strerror(errno));
    }
  }
  std::string error;
  if (!HEADLESS_AudioStart(&error)) fail_at_start("BROADSIDE_WAV: " + error);
}

// At the program's end: a run cut short by a failure or a signal says so in its status.
// Everything it wrote is whole by then (the WAV header is kept up to date every frame).
static void exit_with_status(void) {
  int status = headless.exit_status;
  if (!status && SYS_ExitSignal()) status = 128 + SYS_ExitSignal();
  if (!status) return;
  std::fflush(nullptr);
  _exit(status);
}

void VIDEO_Init(void) {
  PLATFORM_Start();
  static bool registered = false;
  if (!registered) registered = std::atexit(exit_with_status) == 0;
  read_environment();
}

void VIDEO_SetHelp(const u8 *, u32, u32) {}

// Each change of the message is a line of the status file: the index of the frame that
// first shows it, a space, the message. The line is whole on disk once the call returns.
void VIDEO_SetStatus(const char *text) {
  if (headless.status == text) return;
  headless.status = text;
  FILE *f = headless.status_file;
  if (!f) return;
  if (std::fprintf(f, "%llu %s\n", static_cast<unsigned long long>(headless.frames_shown),
                   text) < 0 ||
      std::fflush(f) != 0) {
    const int saved = errno;
    std::fclose(f);
    headless.status_file = nullptr;
    fail_run(std::string("cannot write BROADSIDE_STATUS: ") + std::strerror(saved));
  }
}

bool VIDEO_HelpShown(void) { return false; }

// Scripts count frames: a quiet frame still runs at once, and tests may ask what was said.
void VIDEO_SetQuiet(bool quiet) { headless.quiet = quiet; }

bool HEADLESS_Quiet(void) { return headless.quiet; }

void VIDEO_SetStatusFont(const VIDEO_Font *) {}

void HEADLESS_SetInput(const std::vector<ScriptFrame> &script) {
  headless.script = script;
  headless.next = 0;
  headless.script_set = true;
}

bool HEADLESS_LoadInputFile(const char *path, std::string *error) {
  auto fail = [&](const std::string &why) {
    if (error) *error = TEXT_Quote(path ? path : "(null)", 200) + ": " + why;
    return false;
  };
  FILE *f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return fail(path ? std::strerror(errno) : "no file named");
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return fail("a folder, not a script");
  }
  // Read in pieces, stopping past the limit: the file may be endless (/dev/zero, a pipe).
  std::string text;
  char buf[65536];
  size_t n;
  while (text.size() <= SCRIPT_MAX_BYTES && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
  }
  const bool read_error = std::ferror(f) != 0;
  const int saved = errno;
  std::fclose(f);
  if (read_error) return fail(std::strerror(saved));
  if (text.size() > SCRIPT_MAX_BYTES) {
    return fail("larger than " + std::to_string(SCRIPT_MAX_BYTES >> 20) + " MiB");
  }
  InputScript script;
  std::string why;
  if (!SCRIPT_Parse(text, &script, &why)) return fail(why);
  HEADLESS_SetInput(script.input);
  headless.frames.insert(headless.frames.end(), script.write.begin(), script.write.end());
  return true;
}

void BACKEND_ReadInput(BackendInput *input) {
  read_environment();
  if (headless.script_set) {
    static const std::vector<long> kNoAnswers;
    const std::vector<long> *answers = &kNoAnswers;  // the clock's, in this frame
    if (headless.next < headless.script.size()) {
      const ScriptFrame &in = headless.script[headless.next++];
      answers = &in.clock;
      if (in.step_x || in.step_y) {
        if (!headless.placed) {
          headless.last.x = POINTER_START_X;
          headless.last.y = POINTER_START_Y;
        }
        POINTER_StepByKey(&headless.last.x, &headless.last.y, in.step_x, in.step_y);
        headless.last.held = 0;
        headless.last.valid = 1;
      } else {
        headless.last = in;
      }
      headless.placed |= headless.last.valid != 0;
    } else {
      headless.last.held = 0;
      SYS_RequestExit();
    }
    CLOCK_Replay(answers->data(), answers->size());
  }
  input->held = headless.last.held;
  input->pressed = 0;
  input->valid = headless.last.valid;
  input->x = headless.last.x;
  input->y = headless.last.y;
  input->angle = headless.last.angle;
}

void BACKEND_ShowFrame(const u32 *pixels, const FrameRect *, int) {
  read_environment();
  headless.frame = pixels;
  const uint64_t index = headless.frames_shown++;
  if (!headless.frames_dir.empty() &&
      (headless.frames.empty() || SCRIPT_FrameListHas(headless.frames, index))) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05llu.png", static_cast<unsigned long long>(index));
    const std::string path = headless.frames_dir + name;
    if (!HEADLESS_WritePng(path.c_str(), pixels)) {
      fail_run("cannot write " + TEXT_Quote(path, 200) + ": " + std::strerror(errno));
    }
  }
  if (headless.hook) headless.hook(index, pixels);
  std::string error;
  if (!HEADLESS_AudioFrame(&error)) fail_run(error);
}

const u32 *HEADLESS_Frame(void) {
  if (headless.frame) return headless.frame;
  static const std::vector<u32> black(GPU_FRAME_WIDTH * GPU_FRAME_HEIGHT, 0xff000000u);
  return black.data();
}

uint64_t HEADLESS_FrameCount(void) { return headless.frames_shown; }

void HEADLESS_SetFrameHook(std::function<void(uint64_t, const u32 *)> hook) {
  headless.hook = std::move(hook);
}
