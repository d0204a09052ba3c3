// The built-in images and sound clips: each asset's file, byte for byte, as a read-only
// array named after it; each clip's length in bytes beside it as NAME_size.
//
// The image array `boat` hides the ship record type of the same name where both are
// visible; there the type is written `struct boat`.
#pragma once

// The pointer, the board, the cell frame and the marks of hits, misses and ships.
extern const unsigned char pointer[];
extern const unsigned char board[];
extern const unsigned char over[];
extern const unsigned char fire[];
extern const unsigned char miss[];
extern const unsigned char boat[];

// The sunk-ship lights.
extern const unsigned char carrier_light[];
extern const unsigned char battleship_light[];
extern const unsigned char destroyer_light[];
extern const unsigned char submarine_light[];
extern const unsigned char patrol_light[];

// The ships, seen from above, bow at the top.
extern const unsigned char carrier_boat[];
extern const unsigned char battleship_boat[];
extern const unsigned char destroyer_boat[];
extern const unsigned char submarine_boat[];
extern const unsigned char patrol_boat[];

// The result banners and the two menu backdrops.
extern const unsigned char youwin[];
extern const unsigned char youlose[];
extern const unsigned char ingamemenu[];
extern const unsigned char mainmenu[];

// The menu entries: idle (_i), pointer over (_a), pressed (_p); the tick and the sound entry.
extern const unsigned char singleplayer_i[];
extern const unsigned char singleplayer_a[];
extern const unsigned char singleplayer_p[];
extern const unsigned char multiplayer_none[];
extern const unsigned char mainmenu_i[];
extern const unsigned char mainmenu_a[];
extern const unsigned char mainmenu_p[];
extern const unsigned char exitgame_p[];
extern const unsigned char exitgame_i[];
extern const unsigned char exitgame_a[];
extern const unsigned char check[];
extern const unsigned char sound_i[];
extern const unsigned char sound_a[];

// The status line's digits 0-9 and letters A-J, white on black.
extern const unsigned char c0[];
extern const unsigned char c1[];
extern const unsigned char c2[];
extern const unsigned char c3[];
extern const unsigned char c4[];
extern const unsigned char c5[];
extern const unsigned char c6[];
extern const unsigned char c7[];
extern const unsigned char c8[];
extern const unsigned char c9[];
extern const unsigned char A[];
extern const unsigned char B[];
extern const unsigned char C[];
extern const unsigned char D[];
extern const unsigned char E[];
extern const unsigned char F[];
extern const unsigned char G[];
extern const unsigned char H[];
extern const unsigned char I[];
extern const unsigned char J[];

// The sound clips, Ogg Vorbis.
extern const unsigned char start[];
extern const int start_size;
extern const unsigned char splash[];
extern const int splash_size;
extern const unsigned char xplode[];
extern const int xplode_size;
extern const unsigned char win[];
extern const int win_size;
extern const unsigned char lose[];
extern const int lose_size;
