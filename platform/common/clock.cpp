// The clock the rules seed their generator from, and the program's exit request.
#include "sys.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "backend.h"
#include "text_input.h"

static struct {
  bool fixed_checked;
  bool fixed;
  long seconds;
  std::vector<long> replay;  // a replayed frame's answers
  size_t replay_next;
  bool replayed;             // an answer came from a replay: it is kept
  long replay_last;
  std::atomic<bool> exit_requested;
  volatile sig_atomic_t exit_signal;  // the signal that asked for the exit, 0 for none
  int signal_pipe[2] = {-1, -1};  // the handler writes a byte to [1]: a sleep on [0] ends
} sys;

// BROADSIDE_CLOCK, once, at the backend's start (PLATFORM_Start; the browser has no
// environment and does not look): a whole number of seconds, or the program ends with one
// line naming the variable (a clock quietly ignored would make a run that cannot be
// replayed).
static void read_fixed_clock(void) {
  if (sys.fixed_checked) return;
  sys.fixed_checked = true;
  const char *env = std::getenv("BROADSIDE_CLOCK");
  if (!env) return;
  uint64_t v = 0;
  if (!TEXT_ParseWhole(env, LONG_MAX, &v)) {
    const std::string message = "broadside: BROADSIDE_CLOCK must be whole seconds from 0 to " +
                                std::to_string(LONG_MAX) + ", not " + TEXT_Quote(env) + "\n";
    std::fputs(message.c_str(), stderr);
    std::exit(1);
  }
  sys.fixed = true;
  sys.seconds = static_cast<long>(v);
}

static long clock_seconds(void) {
  if (sys.replay_next < sys.replay.size()) {
    sys.replayed = true;
    sys.replay_last = sys.replay[sys.replay_next++];
  }
  if (sys.replayed) return sys.replay_last;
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
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores the flag");

extern "C" void on_exit_signal(int sig) {
  sys.exit_signal = sig;
  sys.exit_requested.store(true);
  if (sys.signal_pipe[1] >= 0) {
    const int saved = errno;
    const char byte = 1;
    (void)!write(sys.signal_pipe[1], &byte, 1);
    errno = saved;
  }
}

void PLATFORM_Start(void) {
  read_fixed_clock();
  RECORD_FromEnvironment();
  if (sys.signal_pipe[0] < 0 && pipe2(sys.signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    sys.signal_pipe[0] = sys.signal_pipe[1] = -1;
  }
  // A file size limit makes a write fail with EFBIG instead of killing the program.
  signal(SIGXFSZ, SIG_IGN);
  // The first of these signals ends the program through its exit sequence at the end of
  // the frame; the handler then gives way, so a second one kills at once. A signal that
  // was ignored when the program started (nohup, a background job) stays ignored.
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old = {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction sa = {};
    sa.sa_handler = on_exit_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(sig, &sa, nullptr);
  }
}

int SYS_ExitSignal(void) { return sys.exit_signal; }

int PLATFORM_ExitSignalFd(void) { return sys.signal_pipe[0]; }
