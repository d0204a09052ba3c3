// The text form of a headless input script: one frame per line.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "headless.h"
#include "wpad.h"

// Longer scripts (over four hours of frames) are refused rather than filling memory.
static const unsigned long kMaxFrames = 1000000;
// A frame reads the clock a few times at most (once per ship of a new fleet).
static const size_t kMaxClockAnswers = 100;

static bool parse_number(const std::string &s, double *out) {
  if (s.empty()) return false;
  char *end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// Both "-" and a raw mask set every held bit at once, so a name list below starts from zero and
// only ORs bits in.
static bool parse_buttons(const std::string &s, u32 *held) {
  if (s == "-") {
    *held = 0;
    return true;
  }
  // A field starting with a digit is a raw mask, except "1" and "2", which are button names. Base
  // 0 also takes hex and octal, so "12" and "0xc" both hold A and B.
  if (s[0] >= '0' && s[0] <= '9' && s != "1" && s != "2") {
    char *end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(s.c_str(), &end, 0);
    // Rejects trailing text, a range error, and values above 32 bits where unsigned long is wider.
    if (*end != '\0' || errno != 0 || v > 0xffffffffu) return false;
    *held = static_cast<u32>(v);
    return true;
  }
  *held = 0;
  size_t start = 0;
  // Running while start equals the size reads the name after the last '+'. "A+B" reads A, then B,
  // then stops with start 4 past size 3. An empty name, as in "A++B" or "A+", matches nothing and
  // fails.
  while (start <= s.size()) {
    size_t plus = s.find('+', start);
    if (plus == std::string::npos) plus = s.size();
    const std::string name = s.substr(start, plus - start);
    if (name == "A") *held |= WPAD_BUTTON_A;
    else if (name == "B") *held |= WPAD_BUTTON_B;
    else if (name == "1") *held |= WPAD_BUTTON_1;
    else if (name == "2") *held |= WPAD_BUTTON_2;
    else if (name == "HOME") *held |= WPAD_BUTTON_HOME;
    else return false;
    start = plus + 1;
  }
  return true;
}

// An arrow key's name: its step.
static bool arrow(const std::string &s, HeadlessInput *in) {
  static const struct {
    const char *name;
    int x, y;
  } arrows[] = {{"Left", -1, 0}, {"Right", 1, 0}, {"Up", 0, -1}, {"Down", 0, 1}};
  for (const auto &a : arrows) {
    if (s != a.name) continue;
    in->step_x = a.x;
    in->step_y = a.y;
    return true;
  }
  return false;
}

// "@S1,S2,...": whole seconds, at most kMaxClockAnswers of them.
static bool parse_clock(const std::string &s, std::vector<long> *clock) {
  // Starting at 1 skips the '@'. "@" alone or "@5," leaves an empty number, which fails.
  size_t start = 1;
  for (;;) {
    size_t comma = s.find(',', start);
    if (comma == std::string::npos) comma = s.size();
    const std::string number = s.substr(start, comma - start);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    errno = 0;
    const unsigned long long v = std::strtoull(number.c_str(), nullptr, 10);
    // Answers are returned as long, so anything above LONG_MAX is refused.
    if (errno != 0 || v > static_cast<unsigned long long>(LONG_MAX)) return false;
    // Checked before the push, so 100 answers pass and a 101st fails.
    if (clock->size() == kMaxClockAnswers) return false;
    clock->push_back(static_cast<long>(v));
    if (comma == s.size()) return true;
    start = comma + 1;
  }
}

bool HEADLESS_ParseInput(const std::string &text, std::vector<HeadlessInput> *script,
                         std::string *error) {
  // Frames collect here and replace *script only on success, so a failed parse leaves the caller's
  // script untouched.
  std::vector<HeadlessInput> out;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string &why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::vector<std::string> f;
    std::string word;
    while (fields >> word) f.push_back(word);
    if (f.empty()) continue;

    unsigned long count = 1;
    // Optional trailing fields are peeled from the end: *COUNT must be last, with @answers just
    // before it. "A 1 320 240 *3" yields three identical frames.
    if (f.back()[0] == '*') {
      char *end = nullptr;
      errno = 0;
      count = std::strtoul(f.back().c_str() + 1, &end, 10);
      // The size check catches a bare "*", where strtoul would read nothing and give 0.
      if (f.back().size() < 2 || *end != '\0' || errno != 0 || count == 0 ||
          count > kMaxFrames) {
        return fail("bad repeat count '" + f.back() + "'");
      }
      f.pop_back();
    }
    std::vector<long> clock;
    if (!f.empty() && f.back()[0] == '@') {
      // Each clock answer is consumed by one frame, so copies of that frame would repeat the same
      // answers.
      if (count != 1) return fail("a frame with clock answers cannot repeat");
      if (!parse_clock(f.back(), &clock)) return fail("bad clock answers '" + f.back() + "'");
      f.pop_back();
    }
    HeadlessInput in = {};
    in.clock = std::move(clock);
    // A lone arrow word is a whole frame, with no buttons held and the pointer not valid.
    if (f.size() == 1 && arrow(f[0], &in)) {
      if (out.size() + count > kMaxFrames) return fail("script longer than 1000000 frames");
      out.insert(out.end(), count, in);
      continue;
    }
    if (f.size() < 4 || f.size() > 5) {
      return fail("expected HELD VALID X Y [ANGLE] [@SECONDS,...] [*COUNT] or "
                  "ARROW [@SECONDS,...] [*COUNT]");
    }
    if (!parse_buttons(f[0], &in.held)) return fail("bad buttons '" + f[0] + "'");
    // Only the exact strings "0" and "1" are accepted.
    if (f[1] != "0" && f[1] != "1") return fail("VALID must be 0 or 1, not '" + f[1] + "'");
    in.valid = f[1] == "1";
    double x, y, angle = 0;
    if (!parse_number(f[2], &x)) return fail("bad X '" + f[2] + "'");
    if (!parse_number(f[3], &y)) return fail("bad Y '" + f[3] + "'");
    if (f.size() == 5 && !parse_number(f[4], &angle)) return fail("bad ANGLE '" + f[4] + "'");
    in.x = static_cast<f32>(x);
    in.y = static_cast<f32>(y);
    // ANGLE defaults to 0 when the fifth field is absent.
    in.angle = static_cast<f32>(angle);
    // The check comes before the insert; both terms are at most kMaxFrames, so the sum cannot
    // overflow.
    if (out.size() + count > kMaxFrames) return fail("script longer than 1000000 frames");
    out.insert(out.end(), count, in);
  }
  *script = std::move(out);
  return true;
}
