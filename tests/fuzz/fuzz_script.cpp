// Fuzz target: the headless input script's text form, and a list of frames. Whatever the
// bytes, parsing ends, keeps to its limits, and a refusal is one short printable line.
#include <stddef.h>
#include <stdint.h>

#include <cstdlib>
#include <string>

#include "headless.h"

namespace {

void check_reason(const std::string &error) {
  if (error.empty() || error.size() > 300) std::abort();
  for (const char c : error) {
    if (c < 32 || c > 126) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  HeadlessScript script;
  std::string error;
  if (HEADLESS_ParseInput(text, &script, &error)) {
    if (script.input.size() > 1000000) std::abort();
    for (const HeadlessInput &in : script.input) {
      if (in.valid != 0 && in.valid != 1) std::abort();
    }
    for (const HeadlessFrameRange &r : script.write) {
      if (r.first > r.last || !HEADLESS_FrameListHas(script.write, r.last)) std::abort();
    }
  } else {
    check_reason(error);
  }
  HeadlessFrameList list;
  error.clear();
  if (!HEADLESS_ParseFrameList(text, &list, &error)) check_reason(error);
  return 0;
}
