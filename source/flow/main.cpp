// Start-up, the frame loop and the game screen.
#include "battle.h"
#include "board.h"
#include "fat.h"
#include "fleet.h"
#include "game.h"
#include "gfx.h"
#include "layout.h"
#include "loop.h"
#include "menus.h"
#include "oggplayer.h"
#include "placement.h"
#include "pointer.h"
#include "snd.h"
#include "sound.h"
#include "status.h"
#include "sys.h"
#include "textures.h"
#include "video.h"
#include "wpad.h"

LoopState loop;
u32 wpaddown;
WPADData *wPad;

static void draw(const u8 *tex, f32 x, f32 y, u16 w, u16 h) {
  GFX_DrawImg(x, y, w, h, tex, 0, 1, 1, 255);
}

static bool pressed(u32 button) { return (wpaddown & button) != 0; }

void startnewgame(void) {
  newgame();
  playclip(CLIP_START);
  loop.isready = false;
  loop.horvert = true;
  loop.playerturn = true;
  loop.isingamemenu = false;
  loop.whowon = 0;
  loop.intcount = 300;
}

// Button 2: a new game at once; an exit entry pressed in the same frame does not end the
// program.
static void newgamefromgamescreen(void) {
  startnewgame();
  loop.blexit = false;
}

// The play of one frame: walk the grid of this phase for the cell under the pointer, or
// count towards the computer's shot.
static void play(void) {
  if (loop.playerturn) {
    if (!wPad->ir.valid) return;
    loop.xpoint = loop.isready ? kComputerGridLeft : kHumanGridLeft;
    const bool firing = loop.isready;
    for (int x = 0; x < kGridCells; x++)
      for (int y = 0; y < kGridCells; y++) {
        if (!pointeroncell(loop.xpoint, x, y)) continue;
        if (firing)
          firingstep(x, y);
        else
          placementstep(x, y);
      }
    drawpointer();
  } else {
    computerturnstep();
    if (wPad->ir.valid) drawpointer();
  }
}

static void gamescreen(void) {
  // The boards show the state at the start of the frame.
  drawoponent();
  drawlight(&oponentCarrier, &oponentBattleship, &oponentDestroyer, &oponentSubmarine,
            &oponentPatrol, kComputerLightsLeft);
  drawplayer();
  drawlight(&playerCarrier, &playerBattleship, &playerDestroyer, &playerSubmarine, &playerPatrol,
            kHumanLightsLeft);
  if (loop.whowon == 0 && !loop.isingamemenu) play();
  if (loop.whowon == 1) draw(texYouWin, kBannerLeft, kBannerTop, 200, 36);
  if (loop.whowon == 2) draw(texYouLose, kBannerLeft, kBannerTop, 204, 36);
  if (loop.isingamemenu)
    ingamemenu();
  else
    loop.blexit = false;
  // The global buttons, in this order, in every game-screen frame.
  if (pressed(WPAD_BUTTON_HOME)) loop.isingamemenu = !loop.isingamemenu;
  if (pressed(WPAD_BUTTON_2)) newgamefromgamescreen();
  if (pressed(WPAD_BUTTON_1)) {
    if (loop.issound) {
      StopOgg();
      loop.issound = false;
    } else {
      loop.issound = true;
    }
  }
}

void game_start(void) {
  for (int x = 0; x < kGridCells; x++)
    for (int y = 0; y < kGridCells; y++) {
      player[x][y] = CELL_WATER;
      oponent[x][y] = CELL_WATER;
    }
  initstuff();
  VIDEO_Init();
  GFX_InitVideo();
  WPAD_Init();
  WPAD_SetDataFormat(WPAD_CHAN_0, WPAD_FMT_BTNS_ACC_IR);
  WPAD_SetVRes(WPAD_CHAN_0, 640, 480);
  fatInit(8, false);
  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  loop = LoopState{};
  loop.isgamemenu = true;
  loop.isingamemenu = false;
  loop.issound = true;
  loop.isready = false;
  loop.horvert = true;
  loop.playerturn = true;
  loop.whowon = 0;
  loop.intcount = 300;
  handpointertargets();
  statusstart();
}

void game_end(void) {
  StopOgg();
  WPAD_Shutdown();
  SND_End();
}

// The computer's answer is being counted: the play runs in the computer's turn. Only a
// press starts the count (a shot, or HOME closing the in-game menu over it).
static bool counting(void) {
  return !loop.isgamemenu && !loop.isingamemenu && loop.whowon == 0 && !loop.playerturn;
}

bool game_frame(void) {
  draw(texBoard, 0, 0, 640, 480);
  WPAD_ScanPads();
  wpaddown = WPAD_ButtonsDown(WPAD_CHAN_0);
  wPad = WPAD_Data(WPAD_CHAN_0);
  // A frame that counted (the computer's shot may land in it) shows its result only in the
  // next, so it is not quiet even when the count ended in it.
  const bool counted = counting();
  if (loop.isgamemenu)
    mainmenu();
  else
    gamescreen();
  // An exit entry, or the desktop window closed: the frame is not shown.
  if (loop.blexit || SYS_ExitRequested()) {
    game_end();
    return false;
  }
  handpointertargets();
  handstatus();
  // A press shows its effects from the next frame; a clip still sounds (and, headless, is
  // played out frame by frame); the computer's pause is counted in frames. Without any of
  // these, and with the same pointer, the next frame is this one again.
  VIDEO_SetQuiet(wpaddown == 0 && !counted && !SND_Sounding());
  GFX_Render();
  return true;
}
