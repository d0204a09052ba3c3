// How the page's input reaches the program: each event as it comes, in the page's own codes
// (KeyboardEvent.code, MouseEvent.button, the Gamepad API's standard indices, the names of
// the remote's buttons). The program translates them and maps them onto the remote exactly as
// the desktop does; nothing of that mapping lives here.
(function (root) {
  'use strict';

  class ProgramRemote {
    // picture: the element the picture is shown in (the canvas).
    constructor(picture) {
      this.picture = picture;
      this.game = null; // the program's module, once the page connects it; events before are dropped
    }

    // Writes name (ASCII) where the program reads the next key code or button name.
    name(text) {
      const at = this.game._web_name();
      const heap = this.game.HEAPU8;
      const n = Math.min(text.length, 31);
      for (let i = 0; i < n; i++) heap[at + i] = text.charCodeAt(i) & 0x7f;
      heap[at + n] = 0;
    }

    // A key went down (repeat: the browser's auto-repeat) or up. True when the key is the
    // game's, so the page should keep it from the browser (no scrolling).
    key(code, down, repeat = false) {
      if (!this.game) return false;
      this.name(code);
      return this.game._web_key(down ? 1 : 0, repeat ? 1 : 0) !== 0;
    }

    mouseButton(button, down) {
      if (this.game) this.game._web_mouse_button(button, down ? 1 : 0);
    }

    // The mouse or a finger at (clientX, clientY), page coordinates. True when the point is
    // on the picture.
    pointAt(clientX, clientY) {
      if (!this.game) return false;
      const rect = this.picture.getBoundingClientRect();
      return this.game._web_point_at(clientX - rect.left, clientY - rect.top, rect.width, rect.height) !== 0;
    }

    // The mouse left the page, or the finger was taken away.
    leave() {
      if (this.game) this.game._web_leave();
    }

    // One of the remote's buttons by name ("A", "B", "HOME", "ONE", "TWO"), down and up.
    press(button) {
      if (!this.game) return;
      this.name(button);
      this.game._web_press();
    }

    // The controller as padState (gamepad.js) reads it, once per frame just before it.
    pad(state) {
      if (this.game) this.game._web_pad(state.connected ? 1 : 0, state.buttons, state.x, state.y);
    }

    // The page lost the focus: keys and buttons released elsewhere never arrive.
    releaseAll() {
      if (this.game) this.game._web_release_all();
    }

    // The help covers the picture: nothing goes down and the pointer stays until it is closed.
    cover(covered) {
      if (this.game) this.game._web_cover(covered ? 1 : 0);
    }

    // The remote as the game reads it now: { held, valid, x, y }.
    state() {
      if (!this.game) return { held: 0, valid: false, x: 0, y: 0 };
      const view = new DataView(this.game.HEAPU8.buffer, this.game._web_remote(), 16);
      return {
        held: view.getUint32(0, true),
        valid: view.getInt32(4, true) !== 0,
        x: view.getFloat32(8, true),
        y: view.getFloat32(12, true),
      };
    }
  }

  const api = { ProgramRemote };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideInput = api;
})(typeof self !== 'undefined' ? self : this);
