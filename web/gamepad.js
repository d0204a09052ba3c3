// A game controller through the browser's Gamepad API, as the program takes it: the first
// connected controller's buttons and left stick, read once per game frame just before the
// frame runs. Which button does what, the stick's dead zone and speed and its steps on menus
// are the program's, as on the desktop.
(function (root) {
  'use strict';

  // The first connected controller in a navigator.getGamepads() list: { connected, buttons
  // (bit i: button i held, for the first 32), x, y (the left stick's tilt, -1 to 1) }.
  function padState(pads) {
    for (const pad of pads || []) {
      if (!pad || pad.connected === false) continue;
      let buttons = 0;
      pad.buttons.slice(0, 32).forEach((b, i) => {
        if (b && (b.pressed || b.value > 0.5)) buttons = (buttons | (1 << i)) >>> 0;
      });
      return { connected: true, buttons, x: pad.axes[0] || 0, y: pad.axes[1] || 0 };
    }
    return { connected: false, buttons: 0, x: 0, y: 0 };
  }

  const api = { padState };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideGamepad = api;
})(typeof self !== 'undefined' ? self : this);
