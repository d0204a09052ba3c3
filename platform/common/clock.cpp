// The clock the rules seed their generator from, and the program's exit request.
#include "sys.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "backend.h"

static struct {
  bool fixed_checked;
  bool fixed;
  long seconds;
  std::vector<long> replay;  // a replayed frame's answers
  size_t replay_next;
  bool replayed;             // an answer came from a replay: it is kept
  long replay_last;
  std::atomic<bool> exit_requested;
} sys;

static long clock_seconds(void) {
  if (sys.replay_next < sys.replay.size()) {
    sys.replayed = true;
    sys.replay_last = sys.replay[sys.replay_next++];
  }
  if (sys.replayed) return sys.replay_last;
  if (!sys.fixed_checked) {
    sys.fixed_checked = true;
    if (const char *env = std::getenv("BROADSIDE_CLOCK")) {
      char *end = nullptr;
      long v = std::strtol(env, &end, 10);
      if (end != env && *end == '\0') {
        sys.fixed = true;
        sys.seconds = v;
      }
    }
  }
  return sys.fixed ? sys.seconds : static_cast<long>(std::time(nullptr));
}

long SYS_Seconds(void) {
  const long seconds = clock_seconds();
  RECORD_Clock(seconds);
  return seconds;
}

void CLOCK_Replay(const long *seconds, size_t count) {
  sys.replay.assign(seconds, seconds + count);
  sys.replay_next = 0;
}

void SYS_FixSeconds(long seconds) {
  sys.replay.clear();
  sys.replayed = false;
  sys.fixed_checked = true;
  sys.fixed = true;
  sys.seconds = seconds;
}

bool SYS_ExitRequested(void) { return sys.exit_requested.load(); }

void SYS_RequestExit(void) { sys.exit_requested.store(true); }

void SYS_ClearExitRequest(void) { sys.exit_requested.store(false); }
