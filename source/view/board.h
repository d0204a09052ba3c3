// Drawing both sides' state over the board: marks, the human's ships, sunk-ship lights and
// the status lines. Called by the game screen every frame, right after the board image.
#pragma once
#include "fleet.h"
#include "types.h"

// The human's ships in fleet order with their images (24 pixels wide, this tall), as
// placed and as previewed.
struct ShipImage {
  struct boat *record;
  u8 **texture;
  int height;
};
extern const ShipImage humanships[5];

// The letter A .. J for num 0 .. 9 at (x, y); any other value draws nothing.
void drawletter(int num, int x, int y);
// The digit 0 .. 9 for num 0 .. 9 at (x, y); any other value draws nothing.
void drawnum(int num, int x, int y);
// The light of every sunk ship of one fleet, the first at (x, kLightsTop), kLightPitch apart.
void drawlight(boat *boatCarrier, boat *boatBattleship, boat *boatDestroyer, boat *boatSubmarine,
               boat *boatPatrol, int x);
// The marks of the human's shots on the computer's grid and the computer's status line.
void drawoponent(void);
// The marks on the human's grid, the human's placed ships and the human's status line.
void drawplayer(void);
