// The program's entry: start up, then one pass of the loop per frame until exit.
#include "game.h"
#include "help_card.h"
#include "video.h"

int main(int, char **) {
  game_start();
  VIDEO_SetHelp(help_card, help_card_size);
  while (game_frame()) {
  }
  return 0;
}
