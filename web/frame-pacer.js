// The page's frame clock: decides, at each animation frame the browser offers, whether the
// game's next 1/60 s frame is due. All game timing counts frames, so the game must run 60 of
// them a second whatever the display's refresh rate.
(function (root) {
  'use strict';

  const FRAME_MS = 1000 / 60;

  // Ticks fall on a grid one period apart, starting at the first offer. An offer up to
  // `slack` early still takes its tick (display timestamps jitter), so a 60 Hz display runs
  // a frame at every offer, a 120 Hz one at every other; a frame is never run twice for one
  // offer. After a stall of more than a period (a hidden tab) the grid starts afresh rather
  // than running the missed frames back to back.
  class FramePacer {
    constructor(periodMs = FRAME_MS, slackMs = periodMs / 4) {
      this.period = periodMs;
      this.slack = slackMs;
      this.next = null;
    }

    // An animation frame at time now (milliseconds): true when a game frame should run.
    due(now) {
      if (this.next === null) {
        this.next = now + this.period;
        return true;
      }
      if (now + this.slack < this.next) return false;
      this.next += this.period;
      if (now - this.next >= this.period) this.next = now + this.period;
      return true;
    }
  }

  const api = { FramePacer, FRAME_MS };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsidePacer = api;
})(typeof self !== 'undefined' ? self : this);
