// How a finger becomes the remote: it points while down, lifting is A, holding still is B.
'use strict';
const assert = require('assert');
const { test } = require('node:test');
const { BUTTON, Remote } = require('../input-map');
const { TouchGesture, HOLD_MS, STILL } = require('../touch');

// A gesture with a hand-run timer: fire() runs what is due, as the page's timeout would.
function setup() {
  const remote = new Remote();
  const timers = [];
  const gesture = new TouchGesture(remote, (fn, ms) => {
    const t = { fn, ms, live: true };
    timers.push(t);
    return () => {
      t.live = false;
    };
  });
  const fire = () => {
    const due = timers.filter((t) => t.live);
    for (const t of due) {
      t.live = false;
      t.fn();
    }
    return due.length;
  };
  return { remote, gesture, fire, timers };
}
const at = (x, y) => ({ inside: true, x, y });

test('a tap points there while down and is A where it was lifted; the pointer stays there', () => {
  const { remote, gesture, timers } = setup();
  assert.ok(gesture.down(7, 100, 100, at(50, 60)));
  assert.deepStrictEqual(remote.take(), { held: 0, wentDown: 0, valid: true, x: 50, y: 60 });
  assert.strictEqual(timers[0].ms, HOLD_MS);
  gesture.move(7, 103, 98, at(51, 59)); // a little wobble
  assert.ok(gesture.up(7, at(52, 58)));
  assert.deepStrictEqual(remote.take(), { held: 0, wentDown: BUTTON.A, valid: true, x: 52, y: 58 });
  assert.strictEqual(timers.filter((t) => t.live).length, 0, 'the long press is off');
  assert.strictEqual(gesture.lifts, 1);
});

test('holding still half a second is B, once; lifting then is A, as after any touch', () => {
  const { remote, gesture, fire } = setup();
  gesture.down(1, 100, 100, at(50, 60));
  remote.take();
  assert.strictEqual(fire(), 1);
  assert.deepStrictEqual([remote.take().wentDown, gesture.longPresses], [BUTTON.B, 1]);
  assert.strictEqual(fire(), 0, 'one long press for one rest');
  gesture.move(1, 100 + STILL, 100, at(51, 60)); // still within the wobble allowed
  assert.strictEqual(fire(), 0);
  gesture.up(1, at(51, 60));
  assert.strictEqual(remote.take().wentDown, BUTTON.A);
});

test('a finger that slides is no long press; the wait starts again where it stops', () => {
  const { remote, gesture, fire, timers } = setup();
  gesture.down(1, 100, 100, at(50, 60));
  gesture.move(1, 100, 100 + STILL + 1, at(50, 70));
  assert.strictEqual(timers[0].live, false, 'the first wait is off');
  assert.deepStrictEqual([remote.x, remote.y], [50, 70]);
  assert.strictEqual(fire(), 1); // the finger rested where it slid to
  assert.strictEqual(remote.take().wentDown, BUTTON.B);
  gesture.move(1, 100 + STILL + 1, 100 + STILL + 1, at(60, 70));
  assert.strictEqual(fire(), 1, 'and rested again');
  assert.strictEqual(gesture.longPresses, 2);
});

test('other fingers are ignored; a cancelled touch presses nothing and leaves at once', () => {
  const { remote, gesture } = setup();
  gesture.down(1, 100, 100, at(50, 60));
  assert.strictEqual(gesture.down(2, 300, 300, at(200, 200)), false);
  assert.strictEqual(gesture.move(2, 310, 300, at(205, 200)), false);
  assert.strictEqual(gesture.up(2, at(205, 200)), false);
  assert.deepStrictEqual([remote.x, remote.y], [50, 60]);
  assert.ok(gesture.cancel());
  const s = remote.take();
  assert.deepStrictEqual([s.wentDown, s.valid], [0, false]);
  assert.strictEqual(gesture.cancel(), false);
});

test('a finger slid off the picture and lifted there presses nothing', () => {
  const { remote, gesture } = setup();
  gesture.down(1, 100, 100, at(50, 60));
  gesture.move(1, 900, 100, { inside: false, x: 700, y: 60 });
  gesture.up(1, { inside: false, x: 700, y: 60 });
  const s = remote.take();
  assert.deepStrictEqual([s.wentDown, s.valid, s.x], [0, false, 50]);
});
