// The pointing remote: buttons as edges and the pointer in the 640x480 screen space.
#pragma once
#include "types.h"

#define WPAD_CHAN_0 0
#define WPAD_FMT_BTNS_ACC_IR 2

#define WPAD_BUTTON_2 0x0001
#define WPAD_BUTTON_1 0x0002
#define WPAD_BUTTON_B 0x0004
#define WPAD_BUTTON_A 0x0008
#define WPAD_BUTTON_HOME 0x0080

// The pointer: valid while it is over the picture; x, y keep the last valid position
// while it is not; angle is the roll in degrees.
struct ir_t {
  int valid;
  f32 x;
  f32 y;
  f32 angle;
};

// One remote's record for the current frame, filled by WPAD_ScanPads.
struct WPADData {
  u32 btns_h;  // held
  u32 btns_d;  // went down since the previous scan
  ir_t ir;
};

// main, once at start-up: start the remote layer afresh (nothing held, no pointer seen).
s32 WPAD_Init(void);
// main, once at start-up: what the channel reports (only WPAD_FMT_BTNS_ACC_IR is known).
s32 WPAD_SetDataFormat(s32 chan, s32 fmt);
// main, once at start-up: the space the pointer is reported in.
s32 WPAD_SetVRes(s32 chan, u32 xres, u32 yres);
// main, once per frame: take the backend's held buttons and pointer and work out edges.
s32 WPAD_ScanPads(void);
// main, after WPAD_ScanPads: the buttons that went down in this frame.
u32 WPAD_ButtonsDown(int chan);
// main, after WPAD_ScanPads: the record of this frame; it stays unchanged until the next scan.
WPADData *WPAD_Data(int chan);
// main, in the exit sequence.
s32 WPAD_Shutdown(void);

// A box of the 640x480 pointer space that a pointer moved by keys may land on, edges
// included.
struct WPADTarget {
  s16 x, y;  // top-left corner
  u16 width, height;
};

#define WPAD_MAX_TARGETS 128

// main, once per frame, for the screen the next frame shows: where a pointer moved by keys
// (or a controller) goes. With roam 0 each press takes it to the middle of the nearest box
// beyond it in that direction, and nowhere else. With roam > 0 each press moves it roam
// pixels, kept on the picture; when it then lies within the block the boxes cover, it goes
// on to the middle of the nearest box. The boxes are copied; boxes past WPAD_MAX_TARGETS are
// left out.
s32 WPAD_SetPointerTargets(s32 chan, const WPADTarget *targets, u32 count, u32 roam);
