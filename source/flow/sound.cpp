// Starting the built-in clips.
#include "assets.h"
#include "loop.h"
#include "oggplayer.h"
#include "sound.h"

void playclip(Clip clip) {
  if (!loop.issound) return;
  // Indexed directly by clip, so its entries must stay in the order of the Clip enumerators.
  static const struct {
    const unsigned char *data;
    const int *size;
  } clips[] = {{start, &start_size}, {splash, &splash_size}, {xplode, &xplode_size},
               {win, &win_size}, {lose, &lose_size}};
  // Plays the clip's bytes straight from memory, its length read through the stored pointer.
  PlayOgg(mem_open(reinterpret_cast<const char *>(clips[clip].data), *clips[clip].size), 0, 0);
}
