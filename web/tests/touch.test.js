// How a finger becomes the remote: it points while down, lifting is A, holding still is B.
'use strict';
const assert = require('assert');
const { test } = require('node:test');
const { TouchGesture, HOLD_MS, STILL } = require('../touch');

// A gesture over a stand-in for the program's remote, which notes what it is told (points
// with x beyond 640 lie off the picture), and a hand-run timer: fire() runs what is due, as
// the page's timeout would.
function setup() {
  const calls = [];
  const remote = {
    pointAt: (x, y) => {
      calls.push(['at', x, y]);
      return x < 640;
    },
    press: (name) => calls.push(['press', name]),
    leave: () => calls.push(['leave']),
  };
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
  const take = () => calls.splice(0);
  return { gesture, fire, timers, take };
}

test('a tap points there while down and is A where it was lifted', () => {
  const { gesture, timers, take } = setup();
  assert.ok(gesture.down(7, 100, 100));
  assert.strictEqual(timers[0].ms, HOLD_MS);
  gesture.move(7, 103, 98); // a little wobble
  assert.ok(gesture.up(7, 104, 97));
  assert.deepStrictEqual(take(), [['at', 100, 100], ['at', 103, 98], ['at', 104, 97], ['press', 'A']]);
  assert.strictEqual(timers.filter((t) => t.live).length, 0, 'the long press is off');
  assert.strictEqual(gesture.lifts, 1);
});

test('holding still half a second is B, once; lifting then is A, as after any touch', () => {
  const { gesture, fire, take } = setup();
  gesture.down(1, 100, 100);
  take();
  assert.strictEqual(fire(), 1);
  assert.deepStrictEqual([take(), gesture.longPresses], [[['press', 'B']], 1]);
  assert.strictEqual(fire(), 0, 'one long press for one rest');
  gesture.move(1, 100 + STILL, 100); // still within the wobble allowed
  assert.strictEqual(fire(), 0);
  gesture.up(1, 100 + STILL, 100);
  assert.deepStrictEqual(take().pop(), ['press', 'A']);
});

test('a finger that slides is no long press; the wait starts again where it stops', () => {
  const { gesture, fire, timers } = setup();
  gesture.down(1, 100, 100);
  gesture.move(1, 100, 100 + STILL + 1);
  assert.strictEqual(timers[0].live, false, 'the first wait is off');
  assert.strictEqual(fire(), 1); // the finger rested where it slid to
  gesture.move(1, 100 + STILL + 1, 100 + STILL + 1);
  assert.strictEqual(fire(), 1, 'and rested again');
  assert.strictEqual(gesture.longPresses, 2);
});

test('other fingers are ignored; a cancelled touch presses nothing and leaves at once', () => {
  const { gesture, take } = setup();
  gesture.down(1, 100, 100);
  assert.strictEqual(gesture.down(2, 300, 300), false);
  assert.strictEqual(gesture.move(2, 310, 300), false);
  assert.strictEqual(gesture.up(2, 310, 300), false);
  assert.ok(gesture.cancel());
  assert.deepStrictEqual(take(), [['at', 100, 100], ['leave']]);
  assert.strictEqual(gesture.cancel(), false);
});

test('a finger slid off the picture and lifted there presses nothing', () => {
  const { gesture, take } = setup();
  gesture.down(1, 100, 100);
  gesture.move(1, 900, 100);
  gesture.up(1, 900, 100);
  assert.deepStrictEqual(take().filter((c) => c[0] === 'press'), []);
});
