// The headless backend: an offscreen frame, input from a script, no waiting.
#include "headless.h"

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
#include "video.h"

static struct {
  std::vector<HeadlessInput> script;
  size_t next;              // the record the next scan takes
  bool script_set;          // a script was given (by a test or the environment)
  bool env_checked;
  bool frames_dir_checked;
  std::string frames_dir;   // BROADSIDE_FRAMES_DIR, empty when frames are not written
  HeadlessInput last;       // what the last scan reported
  bool placed;              // the pointer has been valid at least once
  const u32 *frame;         // the frame buffer of the last shown frame
  uint64_t frames;
  std::function<void(uint64_t, const u32 *)> hook;
} headless;

void VIDEO_Init(void) {}

void VIDEO_SetHelp(const u8 *, u32) {}

void HEADLESS_SetInput(const std::vector<HeadlessInput> &script) {
  headless.script = script;
  headless.next = 0;
  headless.script_set = true;
}

bool HEADLESS_LoadInputFile(const char *path, std::string *error) {
  std::string text;
  FILE *f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) {
    if (error) *error = std::string("cannot open input script ") + (path ? path : "(null)");
    return false;
  }
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  std::vector<HeadlessInput> script;
  if (!HEADLESS_ParseInput(text, &script, error)) {
    if (error) *error = std::string(path) + ": " + *error;
    return false;
  }
  HEADLESS_SetInput(script);
  return true;
}

void BACKEND_ReadInput(BackendInput *input) {
  if (!headless.env_checked) {
    headless.env_checked = true;
    const char *path = std::getenv("BROADSIDE_INPUT");
    if (!headless.script_set && path && *path) {
      std::string error;
      if (!HEADLESS_LoadInputFile(path, &error)) {
        std::fprintf(stderr, "broadside: %s\n", error.c_str());
        std::exit(1);
      }
    }
  }
  if (headless.script_set) {
    static const std::vector<long> kNoAnswers;
    const std::vector<long> *answers = &kNoAnswers;  // the clock's, in this frame
    if (headless.next < headless.script.size()) {
      const HeadlessInput &in = headless.script[headless.next++];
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
  headless.frame = pixels;
  const uint64_t index = headless.frames++;
  if (!headless.frames_dir_checked) {
    headless.frames_dir_checked = true;
    if (const char *dir = std::getenv("BROADSIDE_FRAMES_DIR")) headless.frames_dir = dir;
  }
  if (!headless.frames_dir.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05llu.png", static_cast<unsigned long long>(index));
    const std::string path = headless.frames_dir + name;
    if (!HEADLESS_WritePng(path.c_str(), pixels)) {
      std::fprintf(stderr, "broadside: cannot write %s\n", path.c_str());
    }
  }
  if (headless.hook) headless.hook(index, pixels);
  HEADLESS_AudioFrame();
}

const u32 *HEADLESS_Frame(void) {
  if (headless.frame) return headless.frame;
  static const std::vector<u32> black(HEADLESS_FRAME_WIDTH * HEADLESS_FRAME_HEIGHT, 0xff000000u);
  return black.data();
}

uint64_t HEADLESS_FrameCount(void) { return headless.frames; }

void HEADLESS_SetFrameHook(std::function<void(uint64_t, const u32 *)> hook) {
  headless.hook = std::move(hook);
}
