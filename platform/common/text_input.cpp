// Strict numbers and printable quotes for text from outside the program.
#include "text_input.h"

bool TEXT_ParseWhole(const std::string &s, uint64_t max, uint64_t *value) {
  if (s.empty()) return false;
  uint64_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Rejects before multiplying, so v*10+digit never exceeds max or wraps; with max 255 and v 25,
    // digit 5 passes (250/10 = 25), but digit 6 fails (249/10 = 24 < 25).
    if (digit > max || v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *value = v;
  return true;
}

std::string TEXT_Quote(const std::string &s, size_t limit) {
  std::string out = "'";
  const size_t n = s.size() < limit ? s.size() : limit;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The backslash is escaped too, so any \x in the output always marks an escaped byte.
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += "0123456789abcdef"[c >> 4];
      out += "0123456789abcdef"[c & 15];
    }
  }
  out += '\'';
  if (n < s.size()) out += "...";
  return out;
}
