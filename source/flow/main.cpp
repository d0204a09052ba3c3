// Start-up, the frame loop, the main menu, the game screen and the in-game menu.
#include "gfx.h"
#include "board.h"
#include "computer.h"
#include "fat.h"
#include "fleet.h"
#include "game.h"
#include "loop.h"
#include "oggplayer.h"
#include "snd.h"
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

void drawpointer(void) {
  GFX_DrawImg(wPad->ir.x - 30, wPad->ir.y - 30, 60, 60, texPointer, wPad->ir.angle, 1, 1, 255);
}

static bool pressed(u32 button) { return (wpaddown & button) != 0; }

// Menu hit boxes: integer bounds against the real-valued pointer, both ends included.
static bool inrow(int top) { return wPad->ir.y >= top && wPad->ir.y <= top + 64; }
static bool incolumn(void) { return wPad->ir.x >= 168 && wPad->ir.x <= 472; }

static void newgamefrommenu(void) {
  newgame();
  playclip(CLIP_START);
  loop.isready = false;
  loop.horvert = true;
  loop.playerturn = true;
  loop.isgamemenu = false;
  loop.isingamemenu = false;
  loop.whowon = 0;
  loop.intcount = 300;
}

static void newgamefromgamescreen(void) {
  newgame();
  playclip(CLIP_START);
  loop.isready = false;
  loop.horvert = true;
  loop.blexit = false;
  loop.whowon = 0;
  loop.intcount = 300;
  loop.playerturn = true;
  loop.isingamemenu = false;
}

static void mainmenu(void) {
  draw(texGameMenu, 0, 0, 640, 480);
  draw(texSinglePlayer_i, 168, 117, 304, 64);
  draw(texMultiPlayer_i, 168, 185, 304, 64);
  draw(texExitGame_i, 168, 253, 304, 64);
  draw(texSound_i, 168, 332, 304, 64);
  loop.blexit = false;
  if (wPad->ir.valid && incolumn()) {
    if (inrow(117)) {
      if (pressed(WPAD_BUTTON_A)) {
        draw(texSinglePlayer_p, 168, 117, 304, 64);
        newgamefrommenu();
      } else {
        draw(texSinglePlayer_a, 168, 117, 304, 64);
      }
    }
    if (inrow(253)) {
      if (pressed(WPAD_BUTTON_A)) {
        draw(texExitGame_p, 168, 253, 304, 64);
        loop.blexit = true;
      } else {
        draw(texExitGame_a, 168, 253, 304, 64);
      }
    }
    if (inrow(332)) {
      if (pressed(WPAD_BUTTON_A)) loop.issound = !loop.issound;
      draw(texSound_a, 168, 332, 304, 64);
    }
  }
  if (loop.issound) draw(texCheck, 220, 350, 36, 36);
  // The main menu shows the pointer also while it is not valid, where it was last seen.
  drawpointer();
}

static void ingamemenu(void) {
  draw(texInGameMenu, 0, 0, 640, 480);
  draw(texBacktoMenu_i, 168, 157, 304, 64);
  draw(texExitGame_i, 168, 232, 304, 64);
  draw(texSound_i, 168, 301, 304, 64);
  loop.blexit = false;
  if (!wPad->ir.valid) return;
  if (incolumn()) {
    if (inrow(157)) {
      if (pressed(WPAD_BUTTON_A)) {
        draw(texBacktoMenu_p, 168, 157, 304, 64);
        loop.isgamemenu = true;
        loop.isingamemenu = false;
      } else {
        draw(texBacktoMenu_a, 168, 157, 304, 64);
      }
    }
    if (inrow(232)) {
      if (pressed(WPAD_BUTTON_A)) {
        draw(texExitGame_p, 168, 232, 304, 64);
        loop.blexit = true;
      } else {
        draw(texExitGame_a, 168, 232, 304, 64);
      }
    }
    if (inrow(301)) {
      if (pressed(WPAD_BUTTON_A))
        loop.issound = !loop.issound;  // the entry keeps its idle picture in this frame
      else
        draw(texSound_a, 168, 301, 304, 64);
    }
  }
  if (loop.issound) draw(texCheck, 221, 320, 36, 36);
  drawpointer();
}

// The play of one frame: walk the grid of this phase for the cell under the pointer, or
// count towards the computer's shot.
static void play(void) {
  if (loop.playerturn) {
    if (!wPad->ir.valid) return;
    loop.xpoint = loop.isready ? 348 : 36;
    const int ypoint = 124;
    const bool firing = loop.isready;
    for (int x = 0; x < 10; x++)
      for (int y = 0; y < 10; y++) {
        const int x0 = loop.xpoint + 27 * x, y0 = ypoint + 27 * y;
        if (wPad->ir.x >= x0 && wPad->ir.x <= x0 + 24 && wPad->ir.y >= y0 && wPad->ir.y <= y0 + 24) {
          if (firing)
            firingstep(x, y);
          else
            placementstep(x, y);
        }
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
            &oponentPatrol, 350);
  drawplayer();
  drawlight(&playerCarrier, &playerBattleship, &playerDestroyer, &playerSubmarine, &playerPatrol,
            37);
  if (loop.whowon == 0 && !loop.isingamemenu) play();
  if (loop.whowon == 1) draw(texYouWin, 30, 30, 200, 36);
  if (loop.whowon == 2) draw(texYouLose, 30, 30, 204, 36);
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
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++) {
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
}

bool game_frame(void) {
  draw(texBoard, 0, 0, 640, 480);
  WPAD_ScanPads();
  wpaddown = WPAD_ButtonsDown(WPAD_CHAN_0);
  wPad = WPAD_Data(WPAD_CHAN_0);
  if (loop.isgamemenu)
    mainmenu();
  else
    gamescreen();
  // An exit entry, or the desktop window closed: the frame is not shown.
  if (loop.blexit || SYS_ExitRequested()) {
    StopOgg();
    WPAD_Shutdown();
    SND_End();
    return false;
  }
  GFX_Render();
  return true;
}
