// How the page's mouse and keys become the remote's buttons and pointer: the picture's place
// in the window, the key table, and the keyboard's pointer steps.
(function (root) {
  'use strict';

  const WIDTH = 640;
  const HEIGHT = 480;

  const BUTTON = { TWO: 0x0001, ONE: 0x0002, B: 0x0004, A: 0x0008, HOME: 0x0080 };

  // Keys by position (KeyboardEvent.code), so any layout works.
  const KEYS = {
    Escape: BUTTON.HOME,
    Home: BUTTON.HOME,
    Digit1: BUTTON.ONE,
    Numpad1: BUTTON.ONE,
    Digit2: BUTTON.TWO,
    Numpad2: BUTTON.TWO,
    Space: BUTTON.A,
    Enter: BUTTON.A,
    NumpadEnter: BUTTON.A,
    KeyR: BUTTON.B,
  };

  // The arrow keys' directions.
  const ARROWS = {
    ArrowLeft: [-1, 0],
    ArrowRight: [1, 0],
    ArrowUp: [0, -1],
    ArrowDown: [0, 1],
  };

  // Where an arrow key in direction dx, dy takes the pointer at x, y. The page hands Remote
  // the program's step over the targets the game gave for its screen (grid cells, menu
  // entries); without one the pointer stays.
  function noStep(x, y) {
    return [x, y];
  }

  // Mouse buttons (MouseEvent.button): left is A, right is B.
  const MOUSE = { 0: BUTTON.A, 2: BUTTON.B };

  // The largest rectangle of the picture's shape that fits a view of the given size,
  // centred, in whole CSS pixels.
  function fitPicture(viewWidth, viewHeight) {
    let width = viewWidth;
    let height = Math.floor((viewWidth * HEIGHT) / WIDTH);
    if (height > viewHeight) {
      height = viewHeight;
      width = Math.floor((viewHeight * WIDTH) / HEIGHT);
    }
    width = Math.max(1, width);
    height = Math.max(1, height);
    return {
      left: Math.floor((viewWidth - width) / 2),
      top: Math.floor((viewHeight - height) / 2),
      width,
      height,
    };
  }

  // A point in page coordinates mapped onto the 640x480 picture shown in rect (a
  // getBoundingClientRect()); inside is false over the letterbox or beyond.
  function toPicture(clientX, clientY, rect) {
    const x = ((clientX - rect.left) * WIDTH) / rect.width;
    const y = ((clientY - rect.top) * HEIGHT) / rect.height;
    const inside = x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT;
    return { inside, x, y };
  }

  // The remote as the page sees it: held buttons by source, buttons that went down since the
  // game last looked, and the pointer (last valid position kept while it is not valid).
  class Remote {
    constructor(step = noStep) {
      this.step = step;
      this.keys = new Map(); // code -> button, for keys held down
      this.mouse = 0;
      this.pad = 0; // the controller's buttons
      this.wentDown = 0;
      this.valid = false;
      this.x = WIDTH / 2;
      this.y = HEIGHT / 2;
    }

    held() {
      let bits = this.mouse | this.pad;
      for (const b of this.keys.values()) bits |= b;
      return bits;
    }

    // Every new press of a key or mouse button counts, even when another source holds the
    // same button.
    press(bits) {
      this.wentDown |= bits;
    }

    // A key went down (repeat: the browser's auto-repeat). True when the key is the game's,
    // so the page should keep it from scrolling.
    keyDown(code, repeat) {
      const step = ARROWS[code];
      if (step) {
        this.stepOnce(step[0], step[1]);
        return true;
      }
      const bits = KEYS[code];
      if (!bits) return false;
      if (!repeat && !this.keys.has(code)) {
        this.press(bits);
        this.keys.set(code, bits);
      }
      return true;
    }

    keyUp(code) {
      const known = this.keys.has(code) || ARROWS[code] !== undefined;
      this.keys.delete(code);
      return known;
    }

    mouseDown(button) {
      const bits = MOUSE[button] || 0;
      this.press(bits);
      this.mouse |= bits;
    }

    mouseUp(button) {
      this.mouse &= ~(MOUSE[button] || 0);
    }

    // One step in direction (dx, dy), for an arrow key or the controller's d-pad: the pointer
    // starts where the mouse left it (or mid-picture) and stays on the picture.
    stepOnce(dx, dy) {
      this.valid = true;
      [this.x, this.y] = this.step(this.x, this.y, dx, dy);
    }

    // The controller's buttons held now; those newly held count as presses. True when they
    // changed.
    padButtons(bits) {
      if (bits === this.pad) return false;
      this.press(bits & ~this.pad);
      this.pad = bits;
      return true;
    }

    // The controller's stick moved the pointer by (dx, dy): it comes onto the picture (from
    // where it was, or mid-picture) and stays on it.
    steer(dx, dy) {
      this.valid = true;
      this.x = Math.min(WIDTH - 1, Math.max(0, this.x + dx));
      this.y = Math.min(HEIGHT - 1, Math.max(0, this.y + dy));
    }

    // The mouse at a point of the picture (see toPicture).
    pointAt(p) {
      this.valid = p.inside;
      if (p.inside) {
        this.x = p.x;
        this.y = p.y;
      }
    }

    // The mouse left the page.
    leave() {
      this.valid = false;
    }

    // The page lost the focus: keys and buttons released elsewhere never arrive. (The
    // controller is read afresh every frame.)
    releaseAll() {
      this.keys.clear();
      this.mouse = 0;
    }

    // What the game reads: held, wentDown (then forgotten), valid, x, y.
    take() {
      const state = {
        held: this.held(),
        wentDown: this.wentDown,
        valid: this.valid,
        x: this.x,
        y: this.y,
      };
      this.wentDown = 0;
      return state;
    }
  }

  const api = { WIDTH, HEIGHT, BUTTON, KEYS, ARROWS, fitPicture, toPicture, Remote };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideInput = api;
})(typeof self !== 'undefined' ? self : this);
