// The clock the rules seed their generator from, and the program's exit request.
#include "sys.h"

#include <atomic>
#include <cstdlib>
#include <ctime>

static struct {
  bool fixed_checked;
  bool fixed;
  long seconds;
  std::atomic<bool> exit_requested;
} sys;

long SYS_Seconds(void) {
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

void SYS_FixSeconds(long seconds) {
  sys.fixed_checked = true;
  sys.fixed = true;
  sys.seconds = seconds;
}

bool SYS_ExitRequested(void) { return sys.exit_requested.load(); }

void SYS_RequestExit(void) { sys.exit_requested.store(true); }
