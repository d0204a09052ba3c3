// The program's entry: start up, then one pass of the loop per frame until exit.
#include "game.h"

int main(int, char **) {
  game_start();
  while (game_frame()) {
  }
  return 0;
}
