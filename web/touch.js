// How a finger on the picture becomes the remote: the pointer follows the finger while it is
// down (so the game shows what it would do there), holding it still for half a second is B,
// and lifting it is A at that spot: so a ship is turned by holding, then set down by lifting,
// and a shot aimed at leisure still fires. Sliding off the picture before lifting presses
// nothing. The pointer then stays where the finger left it, as a mouse's would (the game
// reads some things, like the end of placing, from where it rests).
(function (root) {
  'use strict';

  const HOLD_MS = 500; // a long press
  const STILL = 10; // CSS pixels a finger may wander and still be holding still

  class TouchGesture {
    // remote: the page's ProgramRemote, or anything with its pointAt(clientX, clientY) (true
    // on the picture), press(name) and leave(). schedule(fn, ms) runs fn once after ms and returns a
    // function that cancels it (setTimeout in the page).
    constructor(remote, schedule) {
      this.remote = remote;
      this.schedule = schedule;
      this.finger = null; // { id, x, y (where it has held still since), cancelHold }
      this.longPresses = 0; // what tests read
      this.lifts = 0;
    }

    // A finger went down at (clientX, clientY). Only the first finger counts. True when the
    // remote changed.
    down(id, clientX, clientY) {
      if (this.finger) return false;
      this.finger = { id, x: clientX, y: clientY, cancelHold: null };
      this.waitForHold();
      this.remote.pointAt(clientX, clientY);
      return true;
    }

    waitForHold() {
      const finger = this.finger;
      finger.cancelHold = this.schedule(() => this.hold(finger), HOLD_MS);
    }

    hold(finger) {
      if (this.finger !== finger) return false;
      finger.cancelHold = null;
      this.longPresses++;
      this.remote.press('B');
      return true;
    }

    // The finger moved. Moving on from where it held still starts a new wait: resting
    // somewhere else is another long press.
    move(id, clientX, clientY) {
      const finger = this.finger;
      if (!finger || finger.id !== id) return false;
      if (Math.hypot(clientX - finger.x, clientY - finger.y) > STILL) {
        if (finger.cancelHold) finger.cancelHold();
        finger.x = clientX;
        finger.y = clientY;
        this.waitForHold();
      }
      this.remote.pointAt(clientX, clientY);
      return true;
    }

    // The finger was lifted at (clientX, clientY): A there, unless it slid off the picture (a
    // way to change one's mind).
    up(id, clientX, clientY) {
      const finger = this.finger;
      if (!finger || finger.id !== id) return false;
      this.end();
      if (this.remote.pointAt(clientX, clientY)) this.remote.press('A');
      this.lifts++;
      return true;
    }

    // The browser took the finger away (or the page stopped listening): nothing is pressed,
    // and the pointer leaves.
    cancel() {
      if (!this.finger) return false;
      this.end();
      this.remote.leave();
      return true;
    }

    end() {
      if (this.finger.cancelHold) this.finger.cancelHold();
      this.finger = null;
    }
  }

  const api = { TouchGesture, HOLD_MS, STILL };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideTouch = api;
})(typeof self !== 'undefined' ? self : this);
