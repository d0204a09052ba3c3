// The program's entry: start up, then one pass of the loop per frame until exit.
#include <vector>

#include "game.h"
#include "help_card.h"
#include "png_decode.h"
#include "status_glyphs.h"
#include "video.h"

// The help card's pixels, which the platform keeps until the program ends.
static struct {
  std::vector<u8> rgba;
  u32 width, height;
} help;

static u8 *help_pixels(void *, u32 width, u32 height) {
  help.rgba.resize(static_cast<size_t>(width) * height * 4);
  help.width = width;
  help.height = height;
  return help.rgba.data();
}

// The platform parses no file format: the card is handed over decoded, by the kit's own
// decoder. A card that does not decode leaves the desktop's F1 doing nothing.
static void hand_over_help(void) {
  if (!PNG_DecodeRgba(help_card, static_cast<size_t>(help_card_size), help_pixels, nullptr)) return;
  VIDEO_SetHelp(help.rgba.data(), help.width, help.height);
}

int main(int, char **) {
  handstatusfont();
  game_start();
  hand_over_help();
  while (game_frame()) {
  }
  return 0;
}
