// A game controller through the browser's Gamepad API, mapped as on the desktop: the left
// stick moves the pointer, the south face button is A, east B, Start HOME, north 2, west 1.
// The page reads it once per game frame, just before the frame runs.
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

  // The stick: below the dead zone it rests; at full tilt the pointer crosses the picture's
  // width in about a second, with a squared response for fine aiming.
  const DEAD_ZONE = 0.15;
  const PIXELS_PER_FRAME = 10;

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

  function padButtons(pad) {
    let bits = 0;
    for (const [index, bit] of PAD_BUTTONS) {
      const b = pad.buttons[index];
      if (b && (b.pressed || b.value > 0.5)) bits |= bit;
    }
    return bits;
  }

  class PadReader {
    constructor(remote) {
      this.remote = remote;
      this.blocked = 0; // buttons held through a pause, ignored until released
    }

    // One frame: the controller's buttons and stick onto the remote. While paused (the help
    // shows) the game gets nothing, and buttons held then count only once pressed again.
    // True when the remote changed.
    frame(pads, paused) {
      const pad = firstPad(pads);
      const raw = pad ? padButtons(pad) : 0;
      this.blocked &= raw;
      if (paused) this.blocked |= raw;
      const bits = raw & ~this.blocked;
      let changed = this.remote.padButtons(bits);
      if (pad && !paused) {
        const dx = stickSpeed(pad.axes[0] || 0);
        const dy = stickSpeed(pad.axes[1] || 0);
        if (dx !== 0 || dy !== 0) {
          this.remote.steer(dx, dy);
          changed = true;
        }
      }
      return changed;
    }
  }

  const api = { PadReader, stickSpeed, PAD_BUTTONS, DEAD_ZONE, PIXELS_PER_FRAME };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideGamepad = api;
})(typeof self !== 'undefined' ? self : this);
