// The program's entry: start up, then one pass of the loop per frame until exit.
#include "game.h"
#include "help_card.h"
#include "png_decode.h"
#include "status_glyphs.h"
#include "video.h"

// The help card's pixels, which the platform keeps until the program ends.
static PngImage help;

// The platform parses no file format: the card is handed over decoded, by the kit's own
// decoder. A card that does not decode leaves the desktop's F1 doing nothing.
static void hand_over_help(void) {
  if (!PNG_DecodeImage(help_card, static_cast<size_t>(help_card_size), &help)) return;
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
