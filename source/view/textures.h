// The textures of the built-in images: one handle per image, set once at start-up by
// initstuff and kept for the whole run. A handle carries no size; every draw passes the
// image's own width and height, given beside each handle.
#pragma once
#include "types.h"

extern u8 *texPointer;          // the pointer's hand, 60x60
extern u8 *texBoard;            // the board with both grids, 640x480
extern u8 *texOver;             // the frame round the cell under the pointer, 28x28
extern u8 *texFire;             // a hit, 24x24
extern u8 *texMiss;             // a miss, 24x24
extern u8 *texBoat;             // a cell of a human ship not yet hit, 24x24
extern u8 *texCarrierLight;     // sunk-ship light of the carrier, 16x16
extern u8 *texBattleshipLight;  // sunk-ship light of the battleship, 16x16
extern u8 *texDestroyerLight;   // sunk-ship light of the destroyer, 16x16
extern u8 *texSubmarineLight;   // sunk-ship light of the submarine, 16x16
extern u8 *texPatrolLight;      // sunk-ship light of the patrol boat, 16x16
extern u8 *texCarrierBoat;      // the carrier, upright, 24x132
extern u8 *texBattleshipBoat;   // the battleship, upright, 24x104
extern u8 *texDestroyerBoat;    // the destroyer, upright, 24x80
extern u8 *texSubmarineBoat;    // the submarine, upright, 24x80
extern u8 *texPatrolBoat;       // the patrol boat, upright, 24x48
extern u8 *texYouWin;           // "YOU WIN !", 200x36
extern u8 *texYouLose;          // "YOU LOSE!", 204x36
extern u8 *texInGameMenu;       // the in-game menu's backdrop, 640x480
extern u8 *texGameMenu;         // the main menu's backdrop, 640x480
extern u8 *texSinglePlayer_i;   // "Single Player", idle, 304x64
extern u8 *texSinglePlayer_a;   // "Single Player", pointer over it
extern u8 *texSinglePlayer_p;   // "Single Player", pressed
extern u8 *texMultiPlayer_i;    // "Multi Player", always unavailable, 304x64
extern u8 *texBacktoMenu_i;     // "Main Menu", idle, 304x64
extern u8 *texBacktoMenu_a;     // "Main Menu", pointer over it
extern u8 *texBacktoMenu_p;     // "Main Menu", pressed
extern u8 *texExitGame_p;       // "Exit Game", pressed, 304x64
extern u8 *texExitGame_i;       // "Exit Game", idle
extern u8 *texExitGame_a;       // "Exit Game", pointer over it
extern u8 *texCheck;            // the tick over the sound entry, 36x36
extern u8 *texSound_i;          // the sound entry, idle, 304x64
extern u8 *texSound_a;          // the sound entry, pointer over it
extern u8 *tex0;                // the digit 0, 20x20
extern u8 *tex1;                // the digit 1, 20x20
extern u8 *tex2;                // the digit 2, 20x20
extern u8 *tex3;                // the digit 3, 20x20
extern u8 *tex4;                // the digit 4, 20x20
extern u8 *tex5;                // the digit 5, 20x20
extern u8 *tex6;                // the digit 6, 20x20
extern u8 *tex7;                // the digit 7, 20x20
extern u8 *tex8;                // the digit 8, 20x20
extern u8 *tex9;                // the digit 9, 20x20
extern u8 *texA;                // the letter A, 20x20
extern u8 *texB;                // the letter B, 20x20
extern u8 *texC;                // the letter C, 20x20
extern u8 *texD;                // the letter D, 20x20
extern u8 *texE;                // the letter E, 20x20
extern u8 *texF;                // the letter F, 20x20
extern u8 *texG;                // the letter G, 20x20
extern u8 *texH;                // the letter H, 20x20
extern u8 *texI;                // the letter I, 20x20
extern u8 *texJ;                // the letter J, 20x20

// main, once at start-up, before the video is opened: decode every built-in image into
// its texture, in catalogue order.
void initstuff(void);
