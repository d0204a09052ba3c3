// The remote layer: turns the backend's held buttons and pointer into this frame's record.
#include "wpad.h"

#include "backend.h"
#include "sys.h"

static struct {
  u32 previous_held;
  WPADData chan0;
  WPADData other;  // what any other channel reports: nothing, ever
} wpad;

s32 WPAD_Init(void) {
  // A fresh start: nothing was held before the first scan, and no pointer was seen yet.
  wpad = {};
  return 0;
}

s32 WPAD_SetDataFormat(s32, s32) { return 0; }

s32 WPAD_SetVRes(s32, u32, u32) { return 0; }

s32 WPAD_ScanPads(void) {
  BackendInput in = {};
  BACKEND_ReadInput(&in);
  // A button counts in the frame it went down: newly held, or pressed and released again
  // between two scans (a quick click must not be lost).
  u32 down = (in.held & ~wpad.previous_held) | in.pressed;
  wpad.previous_held = in.held;

  WPADData &d = wpad.chan0;
  d.btns_h = in.held;
  d.btns_d = down;
  d.ir.valid = in.valid ? 1 : 0;
  if (in.valid) {
    d.ir.x = in.x;
    d.ir.y = in.y;
  }
  d.ir.angle = in.angle;
  // A frame in which the window was closed is not played: the recording ends before it.
  if (!SYS_ExitRequested()) RECORD_Frame(d);
  return 0;
}

u32 WPAD_ButtonsDown(int chan) { return chan == WPAD_CHAN_0 ? wpad.chan0.btns_d : 0; }

WPADData *WPAD_Data(int chan) {
  if (chan == WPAD_CHAN_0) return &wpad.chan0;
  wpad.other = WPADData{};
  return &wpad.other;
}

s32 WPAD_Shutdown(void) { return 0; }
