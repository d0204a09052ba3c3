// A game controller through the browser's Gamepad API, mapped as on the desktop: the left
// stick moves the pointer (where the game lets it roam; elsewhere, on menus, each tilt is one
// step), the d-pad steps like the arrow keys, the south face button is A, east B, Start
// HOME, north 2, west 1. The page reads it once per game frame, just before the frame runs.
(function (root) {
  'use strict';

  const { BUTTON } =
    typeof module !== 'undefined' && module.exports ? require('./input-map') : root.BroadsideInput;

  // Button indices of the standard mapping.
  const PAD_BUTTONS = [
    [0, BUTTON.A], // south
    [1, BUTTON.B], // east
    [2, BUTTON.ONE], // west
    [3, BUTTON.TWO], // north
    [9, BUTTON.HOME], // Start
  ];

  // The d-pad's buttons and their steps.
  const PAD_ARROWS = [
    [12, 0, -1],
    [13, 0, 1],
    [14, -1, 0],
    [15, 1, 0],
  ];

  // The stick: below the dead zone it rests; at full tilt the pointer crosses the picture's
  // width in about a second, with a squared response for fine aiming.
  const DEAD_ZONE = 0.15;
  const PIXELS_PER_FRAME = 10;
  // Where the pointer does not roam, a tilt past this makes one step, and the stick must come
  // back under it before the next.
  const FLICK = 0.5;

  // Pixels per frame for one axis of the stick (-1 to 1).
  function stickSpeed(v) {
    const m = Math.abs(v);
    if (!(m >= DEAD_ZONE)) return 0;
    const t = Math.min(1, (m - DEAD_ZONE) / (1 - DEAD_ZONE));
    return Math.sign(v) * t * t * PIXELS_PER_FRAME;
  }

  // The first connected controller in a navigator.getGamepads() list, or null.
  function firstPad(pads) {
    for (const pad of pads || []) if (pad && pad.connected !== false) return pad;
    return null;
  }

  const down = (pad, index) => {
    const b = pad.buttons[index];
    return Boolean(b && (b.pressed || b.value > 0.5));
  };

  // The buttons held, as remote bits, and the d-pad's as bits 16 to 19 (the order of
  // PAD_ARROWS).
  function padButtons(pad) {
    let bits = 0;
    for (const [index, bit] of PAD_BUTTONS) if (down(pad, index)) bits |= bit;
    PAD_ARROWS.forEach(([index], i) => {
      if (down(pad, index)) bits |= 1 << (16 + i);
    });
    return bits;
  }
  const ARROW_BITS = 0xf << 16;

  class PadReader {
    constructor(remote) {
      this.remote = remote;
      this.blocked = 0; // buttons held through a pause, ignored until released
      this.arrows = 0; // the d-pad's bits held last frame
      this.flicked = false; // the stick made a step and has not come back since
    }

    // One frame: the controller's buttons, d-pad and stick onto the remote; roams: whether
    // the game lets the pointer roam on its screen. While paused (the help shows) the game
    // gets nothing, and buttons held then count only once pressed again. True when the
    // remote changed.
    frame(pads, paused, roams) {
      const pad = firstPad(pads);
      const raw = pad ? padButtons(pad) : 0;
      this.blocked &= raw;
      if (paused) this.blocked |= raw;
      const bits = raw & ~this.blocked;
      let changed = this.remote.padButtons(bits & ~ARROW_BITS);
      const arrows = bits & ARROW_BITS;
      PAD_ARROWS.forEach(([, dx, dy], i) => {
        const bit = 1 << (16 + i);
        if (arrows & bit & ~this.arrows) {
          this.remote.stepOnce(dx, dy);
          changed = true;
        }
      });
      this.arrows = arrows;
      const x = pad ? pad.axes[0] || 0 : 0;
      const y = pad ? pad.axes[1] || 0 : 0;
      if (!roams) {
        const tilted = Math.max(Math.abs(x), Math.abs(y)) >= FLICK;
        if (tilted && !this.flicked && !paused) {
          if (Math.abs(x) > Math.abs(y)) this.remote.stepOnce(Math.sign(x), 0);
          else this.remote.stepOnce(0, Math.sign(y));
          changed = true;
        }
        this.flicked = tilted;
      } else if (!paused) {
        this.flicked = false;
        const dx = stickSpeed(x);
        const dy = stickSpeed(y);
        if (dx !== 0 || dy !== 0) {
          this.remote.steer(dx, dy);
          changed = true;
        }
      }
      return changed;
    }
  }

  const api = { PadReader, stickSpeed, PAD_BUTTONS, PAD_ARROWS, DEAD_ZONE, PIXELS_PER_FRAME, FLICK };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideGamepad = api;
})(typeof self !== 'undefined' ? self : this);
