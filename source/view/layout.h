// Where things sit on the 640x480 screen: the two grids, the sunk-ship lights, the status
// lines, the result banner and both menus. The drawing, the pointer's hit tests, the
// pointer targets handed to the platform, the asset generator, the tests and the benchmarks
// all take their positions from here. Positions are top-left corners, y grows downwards.
//
// Scripts read this file too (scripts/layout.sh, web/e2e/screen-layout.js): keep each value on a
// line of its own, written "constexpr int kName = number;".
#pragma once

// The grids. Cell (x, y), x the column and y the row, both 0 .. kGridCells - 1, has its
// top-left corner at (grid's left + kCellPitch * x, kGridTop + kCellPitch * y) and is
// kCellSize square; the pointer is over it when it lies in that square, edges included.
constexpr int kGridCells = 10;
constexpr int kHumanGridLeft = 36;
constexpr int kComputerGridLeft = 348;
constexpr int kGridTop = 124;
constexpr int kCellPitch = 27;
constexpr int kCellSize = 24;

// The frame round the cell under the pointer reaches this far beyond the cell on each side.
constexpr int kOverMargin = 2;

// The sunk-ship lights above each grid, one per ship in fleet order.
constexpr int kHumanLightsLeft = 37;
constexpr int kComputerLightsLeft = 350;
constexpr int kLightsTop = 82;
constexpr int kLightPitch = 21;

// The status lines under the grids: a side's last shot (row letter, column digit) and its
// shot count (hundreds, tens, units, kCountPitch apart).
constexpr int kStatusTop = 395;
constexpr int kHumanLetterLeft = 113;
constexpr int kHumanDigitLeft = 140;
constexpr int kHumanCountLeft = 228;
constexpr int kComputerLetterLeft = 437;
constexpr int kComputerDigitLeft = 461;
constexpr int kComputerCountLeft = 540;
constexpr int kCountPitch = 20;

// Every screen leaves the picture plain black from this row down (the main menu's panel
// ends above it): a line of text may lie there over any screen.
constexpr int kPlainFootTop = 440;

// The result banner.
constexpr int kBannerLeft = 30;
constexpr int kBannerTop = 30;

// The menus: every entry is kEntryWidth x kEntryHeight at x = kMenuLeft; the pointer is over
// it when it lies in that box, edges included.
constexpr int kMenuLeft = 168;
constexpr int kEntryWidth = 304;
constexpr int kEntryHeight = 64;
// The main menu's entries, top to bottom (Multi Player never reacts).
constexpr int kSinglePlayerTop = 117;
constexpr int kMultiPlayerTop = 185;
constexpr int kMainExitTop = 253;
constexpr int kMainSoundTop = 332;
// The tick over the main menu's sound entry while sound is on.
constexpr int kMainCheckLeft = 220;
constexpr int kMainCheckTop = 350;
// The in-game menu's entries, top to bottom.
constexpr int kBackToMenuTop = 157;
constexpr int kInGameExitTop = 232;
constexpr int kInGameSoundTop = 301;
// The tick over the in-game menu's sound entry while sound is on.
constexpr int kInGameCheckLeft = 221;
constexpr int kInGameCheckTop = 320;

// The top-left corner of cell (x, y) of the grid whose left edge is gridleft.
constexpr int cellleft(int gridleft, int x) { return gridleft + kCellPitch * x; }
constexpr int celltop(int y) { return kGridTop + kCellPitch * y; }
