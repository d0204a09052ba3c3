// Input scripts: reading and writing their text form (the grammar is in input_script.h).
#include "input_script.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text_input.h"
#include "wpad.h"

// Longer scripts (over four hours of frames) are refused rather than filling memory.
static const uint64_t kMaxFrames = 1000000;
// A frame reads the clock a few times at most (once per ship of a new fleet).
static const size_t kMaxClockAnswers = 100;
// A frame's index in a list of frames to write: the file names have room for it.
static const uint64_t kMaxFrameIndex = 999999999;

using Fields = std::vector<std::string>;

// A finite number: "nan", "inf" and values beyond a float are no point on the picture.
static bool parse_number(const std::string &s, f32 *out) {
  if (s.empty()) return false;
  char *end = nullptr;
  *out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(*out);
}

static bool parse_hex(const std::string &s, u32 *out) {
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  u32 v = 0;
  for (size_t i = 2; i < s.size(); ++i) {
    const char c = s[i];
    u32 digit;
    if (c >= '0' && c <= '9') digit = static_cast<u32>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<u32>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<u32>(c - 'A' + 10);
    else return false;
    if (v > 0x0fffffffu) return false;
    v = v << 4 | digit;
  }
  *out = v;
  return true;
}

// The buttons' names, in the order a line writes them.
static const struct {
  const char *name;
  u32 bit;
} kButtons[] = {{"A", WPAD_BUTTON_A},
                {"B", WPAD_BUTTON_B},
                {"1", WPAD_BUTTON_1},
                {"2", WPAD_BUTTON_2},
                {"HOME", WPAD_BUTTON_HOME}};

static bool button_name(const std::string &name, u32 *bit) {
  for (const auto &b : kButtons) {
    if (name == b.name) {
      *bit = b.bit;
      return true;
    }
  }
  return false;
}

// HELD: "-", names joined by "+", or one number of button bits ("1" and "2" are names).
static bool parse_buttons(const std::string &s, u32 *held) {
  *held = 0;
  if (s == "-") return true;
  uint64_t v = 0;
  if (s != "1" && s != "2" && TEXT_ParseWhole(s, 0xffffffffu, &v)) {
    *held = static_cast<u32>(v);
    return true;
  }
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return parse_hex(s, held);
  size_t start = 0;
  for (;;) {
    size_t plus = s.find('+', start);
    if (plus == std::string::npos) plus = s.size();
    u32 bit = 0;
    if (!button_name(s.substr(start, plus - start), &bit)) return false;
    *held |= bit;
    if (plus == s.size()) return true;
    start = plus + 1;
  }
}

bool SCRIPT_ParseFrameList(const std::string &text, ScriptFrameList *list,
                             std::string *error) {
  ScriptFrameList out = *list;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find_first_of(", \t", at);
    const std::string item = text.substr(at, end == std::string::npos ? end : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (item.empty()) continue;
    const size_t dash = item.find('-');
    uint64_t first = 0, last = 0;
    const bool ok = dash == std::string::npos
                        ? TEXT_ParseWhole(item, kMaxFrameIndex, &first) && (last = first, true)
                        : TEXT_ParseWhole(item.substr(0, dash), kMaxFrameIndex, &first) &&
                              TEXT_ParseWhole(item.substr(dash + 1), kMaxFrameIndex, &last) &&
                              first <= last;
    if (!ok) {
      if (error) *error = "bad frame or range " + TEXT_Quote(item) + " (N or FIRST-LAST)";
      return false;
    }
    out.push_back({first, last});
  }
  *list = std::move(out);
  return true;
}

bool SCRIPT_FrameListHas(const ScriptFrameList &list, uint64_t index) {
  for (const ScriptFrameRange &r : list) {
    if (index >= r.first && index <= r.last) return true;
  }
  return false;
}

static bool add_frames(const ScriptFrame &in, uint64_t count, InputScript *script,
                       std::string *why) {
  if (script->input.size() + count > kMaxFrames) {
    *why = "script longer than " + std::to_string(kMaxFrames) + " frames";
    return false;
  }
  script->input.insert(script->input.end(), count, in);
  return true;
}

// An arrow key's name: its step.
static bool arrow(const std::string &s, ScriptFrame *in) {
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
  size_t start = 1;
  for (;;) {
    size_t comma = s.find(',', start);
    if (comma == std::string::npos) comma = s.size();
    uint64_t v = 0;
    if (!TEXT_ParseWhole(s.substr(start, comma - start), LONG_MAX, &v)) return false;
    if (clock->size() == kMaxClockAnswers) return false;
    clock->push_back(static_cast<long>(v));
    if (comma == s.size()) return true;
    start = comma + 1;
  }
}

// A frame line: HELD VALID X Y [ANGLE] [@SECONDS,...] [*COUNT], or
// ARROW [@SECONDS,...] [*COUNT].
static bool parse_frame_line(Fields f, InputScript *script, std::string *why) {
  uint64_t count = 1;
  if (f.back()[0] == '*') {
    if (!TEXT_ParseWhole(f.back().substr(1), kMaxFrames, &count) || count == 0) {
      *why = "bad repeat count " + TEXT_Quote(f.back()) + " (*1 to *" +
             std::to_string(kMaxFrames) + ")";
      return false;
    }
    f.pop_back();
  }
  ScriptFrame in = {};
  if (!f.empty() && f.back()[0] == '@') {
    if (count != 1) {
      *why = "a frame with clock answers cannot repeat";
      return false;
    }
    if (!parse_clock(f.back(), &in.clock)) {
      *why = "bad clock answers " + TEXT_Quote(f.back());
      return false;
    }
    f.pop_back();
  }
  if (f.size() == 1 && arrow(f[0], &in)) return add_frames(in, count, script, why);
  if (f.size() < 4 || f.size() > 5) {
    *why = "expected HELD VALID X Y [ANGLE] [@SECONDS,...] [*COUNT] or ARROW [@SECONDS,...] [*COUNT]";
    return false;
  }
  if (!parse_buttons(f[0], &in.held)) {
    *why = "bad buttons " + TEXT_Quote(f[0]);
    return false;
  }
  if (f[1] != "0" && f[1] != "1") {
    *why = "VALID must be 0 or 1, not " + TEXT_Quote(f[1]);
    return false;
  }
  in.valid = f[1] == "1";
  static const char *const kNames[] = {"X", "Y", "ANGLE"};
  f32 *const values[] = {&in.x, &in.y, &in.angle};
  for (size_t i = 2; i < f.size(); ++i) {
    if (!parse_number(f[i], values[i - 2])) {
      *why = std::string("bad ") + kNames[i - 2] + " " + TEXT_Quote(f[i]);
      return false;
    }
  }
  return add_frames(in, count, script, why);
}

// "frames LIST": frames to write as PNG files.
static bool parse_frames_line(Fields f, InputScript *script, std::string *why) {
  if (f.size() < 2) {
    *why = "expected frames LIST";
    return false;
  }
  for (size_t i = 1; i < f.size(); ++i) {
    if (!SCRIPT_ParseFrameList(f[i], &script->write, why)) return false;
  }
  return true;
}

// Lines that begin with a lower-case word; every other line is a frame.
static const struct {
  const char *word;
  bool (*parse)(Fields fields, InputScript *script, std::string *why);
} kNamedLines[] = {
    {"frames", parse_frames_line},
};

bool SCRIPT_Parse(const std::string &text, InputScript *script, std::string *error) {
  InputScript out;
  size_t number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    std::string why;
    if (line.find('\0') != std::string::npos) {
      why = "NUL byte in the line";
    } else {
      const size_t hash = line.find('#');
      if (hash != std::string::npos) line.erase(hash);
      Fields f;
      size_t from = 0;
      for (;;) {
        from = line.find_first_not_of(" \t\r\v\f", from);
        if (from == std::string::npos) break;
        const size_t to = line.find_first_of(" \t\r\v\f", from);
        f.push_back(line.substr(from, to == std::string::npos ? to : to - from));
        from = to;
      }
      if (f.empty()) continue;
      bool named = false;
      if (f[0][0] >= 'a' && f[0][0] <= 'z') {
        for (const auto &kind : kNamedLines) {
          if (f[0] == kind.word) {
            named = true;
            kind.parse(f, &out, &why);
          }
        }
        if (!named) why = "unknown line " + TEXT_Quote(f[0]);
      } else {
        parse_frame_line(f, &out, &why);
      }
    }
    if (!why.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  *script = std::move(out);
  return true;
}

// HELD as a recording writes it: names where every bit has one, else the bits in hex.
static std::string held_field(u32 held) {
  if (held == 0) return "-";
  std::string s;
  u32 named = 0;
  for (const auto &b : kButtons) {
    if (!(held & b.bit)) continue;
    if (!s.empty()) s += '+';
    s += b.name;
    named |= b.bit;
  }
  if (named == held) return s;
  s = "0x";
  int shift = 28;
  while (shift > 0 && (held >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) s += "0123456789abcdef"[(held >> shift) & 15];
  return s;
}

// A space and v as C's "%.9g" writes it: nine significant digits, which give back the same
// float when read again, with no trailing zeros, in exponent form when the exponent is below
// -4 or above 8. Worked out here rather than by the C library, whose floating-point
// formatting would otherwise be linked into the browser's program for this alone. A float is
// a whole number times a power of two, so its decimal digits are exact in whole-number
// arithmetic: they are rounded to nine, half to even, as printf rounds.
static void append_number(std::string *line, f32 v) {
  *line += ' ';
  u32 bits;
  std::memcpy(&bits, &v, sizeof bits);
  if (bits >> 31) *line += '-';
  const u32 biased = (bits >> 23) & 0xff, fraction = bits & 0x7fffff;
  if (biased == 0xff) {
    *line += fraction ? "nan" : "inf";
    return;
  }
  if (biased == 0 && fraction == 0) {
    *line += '0';
    return;
  }
  // |v| = m * 2^e, and |v| * 10^-e = m * 5^-e for e < 0: the decimal digits of that whole
  // number (least significant first) with -e of them after the point. At most 8 digits of m
  // times 5^149 (105 digits).
  u32 m = biased ? fraction | 0x800000u : fraction;
  const int e = biased ? static_cast<int>(biased) - 150 : -149;
  unsigned char digits[120];
  int count = 0;
  for (; m; m /= 10) digits[count++] = static_cast<unsigned char>(m % 10);
  const unsigned factor = e < 0 ? 5 : 2;
  for (int i = 0; i < (e < 0 ? -e : e); ++i) {
    unsigned carry = 0;
    for (int k = 0; k < count; ++k) {
      const unsigned x = digits[k] * factor + carry;
      digits[k] = static_cast<unsigned char>(x % 10);
      carry = x / 10;
    }
    if (carry) digits[count++] = static_cast<unsigned char>(carry);
  }
  int exponent = count - 1 - (e < 0 ? -e : 0);  // of the leading digit
  // The nine leading digits, rounded on what follows them.
  unsigned char sig[9] = {};
  for (int i = 0; i < 9 && i < count; ++i) sig[i] = digits[count - 1 - i];
  if (count > 9) {
    // What is dropped against half a unit of the ninth digit: above, below or equal.
    const int first = count - 10;
    int dropped = digits[first] - 5;
    for (int k = first - 1; k >= 0 && dropped == 0; --k) dropped = digits[k];
    if (dropped > 0 || (dropped == 0 && sig[8] % 2)) {
      int i = 8;
      for (; i >= 0 && sig[i] == 9; --i) sig[i] = 0;
      if (i >= 0) {
        ++sig[i];
      } else {
        sig[0] = 1;
        ++exponent;
      }
    }
  }
  int len = 9;
  while (len > 1 && sig[len - 1] == 0) --len;
  auto put = [line, &sig](int from, int to) {
    for (int i = from; i < to; ++i) *line += static_cast<char>('0' + sig[i]);
  };
  if (exponent >= -4 && exponent < 9) {
    if (exponent < 0) {
      *line += "0.";
      line->append(static_cast<size_t>(-exponent - 1), '0');
      put(0, len);
    } else {
      put(0, exponent + 1);
      if (len > exponent + 1) {
        *line += '.';
        put(exponent + 1, len);
      }
    }
    return;
  }
  put(0, 1);
  if (len > 1) {
    *line += '.';
    put(1, len);
  }
  *line += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) *line += '0';
  *line += std::to_string(magnitude);
}

std::string SCRIPT_FrameLine(const ScriptFrame &frame) {
  std::string line = held_field(frame.held);
  line += frame.valid ? " 1" : " 0";
  append_number(&line, frame.x);
  append_number(&line, frame.y);
  if (frame.angle != 0.0f) append_number(&line, frame.angle);
  for (size_t i = 0; i < frame.clock.size(); ++i) {
    line += i == 0 ? " @" : ",";
    line += std::to_string(frame.clock[i]);
  }
  line += '\n';
  return line;
}
