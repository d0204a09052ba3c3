// The program's files that arrive beside it: the page fetches each once the first frame is
// out and writes it into the room the program keeps for it; until then the kits see it as
// not here (SYS_BytesHere), and the page runs no frame after the first.
#include <emscripten/emscripten.h>

#include <vector>

#include "sys.h"
#include "web.h"

static struct {
  const WEB_File *const *files;
  int count;
  std::vector<bool> arrived;
} files;

void WEB_SetFiles(const WEB_File *const *list, int count) {
  files.files = list;
  files.count = count;
  files.arrived.assign(static_cast<size_t>(count), false);
}

void WEB_FileArrived(int index) {
  if (index >= 0 && index < files.count) files.arrived[static_cast<size_t>(index)] = true;
}

bool SYS_BytesHere(const void *file) {
  const unsigned char *at = static_cast<const unsigned char *>(file);
  for (int i = 0; i < files.count; ++i) {
    const WEB_File &f = *files.files[i];
    if (at >= f.bytes && at < f.bytes + f.size) return files.arrived[static_cast<size_t>(i)];
  }
  return true;
}

extern "C" {

// The page, once the first frame is out: how many files to fetch, and for each its path
// beside the program, where in memory it goes and how many bytes it has.
EMSCRIPTEN_KEEPALIVE int web_file_count(void) { return files.count; }
EMSCRIPTEN_KEEPALIVE const char *web_file_path(int index) {
  return index >= 0 && index < files.count ? files.files[index]->path : nullptr;
}
EMSCRIPTEN_KEEPALIVE const unsigned char *web_file_bytes(int index) {
  return index >= 0 && index < files.count ? files.files[index]->bytes : nullptr;
}
EMSCRIPTEN_KEEPALIVE u32 web_file_size(int index) {
  return index >= 0 && index < files.count ? files.files[index]->size : 0;
}
}
