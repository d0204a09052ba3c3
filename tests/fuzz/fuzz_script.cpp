// Fuzz target: the input script's text form, and a list of frames. Whatever the
// bytes, parsing ends, keeps to its limits, and a refusal is one short printable line.
#include <stddef.h>
#include <stdint.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "input_script.h"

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
  InputScript script;
  std::string error;
  if (SCRIPT_Parse(text, &script, &error)) {
    if (script.input.size() > 1000000) std::abort();
    for (const ScriptFrame &in : script.input) {
      if (in.valid != 0 && in.valid != 1) std::abort();
      if (!std::isfinite(in.x) || !std::isfinite(in.y) || !std::isfinite(in.angle)) std::abort();
    }
    for (const ScriptFrameRange &r : script.write) {
      if (r.first > r.last || !SCRIPT_FrameListHas(script.write, r.last)) std::abort();
    }
  } else {
    check_reason(error);
  }
  ScriptFrameList list;
  error.clear();
  if (!SCRIPT_ParseFrameList(text, &list, &error)) check_reason(error);
  return 0;
}
