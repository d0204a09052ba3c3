// A controller through the Gamepad API, mapped as on the desktop.
'use strict';
const assert = require('assert');
const { test } = require('node:test');
const { BUTTON, Remote } = require('../input-map');
const { PadReader, stickSpeed } = require('../gamepad');

// A standard-mapping pad with the given button indices down and stick axes.
function pad(down = [], axes = [0, 0]) {
  const buttons = [];
  for (let i = 0; i < 17; i++) buttons.push({ pressed: down.includes(i), value: down.includes(i) ? 1 : 0 });
  return { connected: true, mapping: 'standard', buttons, axes: [...axes, 0, 0] };
}

test('face buttons and Start are the desktop controller mapping', () => {
  const cases = [
    [0, BUTTON.A], // south
    [1, BUTTON.B], // east
    [2, BUTTON.ONE], // west
    [3, BUTTON.TWO], // north
    [9, BUTTON.HOME], // Start
    [8, 0], // Back is nothing
    [4, 0], // shoulder
  ];
  for (const [index, bits] of cases) {
    const r = new Remote();
    new PadReader(r).frame([null, pad([index])], false);
    const s = r.take();
    assert.deepStrictEqual([s.held, s.wentDown], [bits, bits], `button ${index}`);
  }
});

test('a held button counts once; a pause ignores it until it is pressed again', () => {
  const r = new Remote();
  const reader = new PadReader(r);
  reader.frame([pad([0])], false);
  assert.strictEqual(r.take().wentDown, BUTTON.A);
  reader.frame([pad([0])], false);
  assert.deepStrictEqual([r.held(), r.take().wentDown], [BUTTON.A, 0]);
  reader.frame([pad([0, 3], [1, 0])], true); // paused: nothing reaches the game
  assert.deepStrictEqual([r.held(), r.take(), r.x], [0, { held: 0, wentDown: 0, valid: false, x: 320, y: 240 }, 320]);
  reader.frame([pad([0, 3])], false); // still held after the pause: not a press
  assert.deepStrictEqual([r.held(), r.take().wentDown], [0, 0]);
  reader.frame([pad([3])], false);
  reader.frame([pad([0, 3])], false); // pressed again
  assert.deepStrictEqual([r.held(), r.take().wentDown], [BUTTON.A, BUTTON.A]);
  reader.frame([], false); // unplugged
  assert.strictEqual(r.held(), 0);
});

test('the stick rests in its dead zone and is squared beyond it, 10 pixels a frame at most', () => {
  const cases = [[0, 0], [0.14, 0], [-0.14, 0], [0.575, 2.5], [-0.575, -2.5], [1, 10], [-1, -10], [1.2, 10]];
  for (const [v, want] of cases) assert.ok(Math.abs(stickSpeed(v) - want) < 1e-9, `${v}: ${stickSpeed(v)}`);
});

test('where the pointer roams, the stick brings it onto the picture from the middle and keeps it there', () => {
  const r = new Remote();
  const reader = new PadReader(r);
  reader.frame([pad([], [0.1, -0.1])], false, true);
  assert.strictEqual(r.valid, false, 'resting stick');
  reader.frame([pad([], [1, -0.575])], false, true);
  assert.deepStrictEqual([r.valid, r.x, r.y], [true, 330, 237.5]);
  for (let i = 0; i < 100; i++) reader.frame([pad([], [1, 1])], false, true);
  assert.deepStrictEqual([r.x, r.y], [639, 479]);
  assert.strictEqual(r.take().wentDown, 0);
});

test('the d-pad steps like the arrow keys; where the pointer does not roam, each tilt is one step', () => {
  const steps = [];
  const r = new Remote((x, y, dx, dy) => {
    steps.push([dx, dy]);
    return [x + dx, y + dy];
  });
  const reader = new PadReader(r);
  for (const index of [12, 13, 14, 15]) {
    reader.frame([pad([index])], false, true);
    reader.frame([pad([index])], false, true); // held: no more steps
    reader.frame([pad([])], false, true);
  }
  assert.deepStrictEqual(steps, [[0, -1], [0, 1], [-1, 0], [1, 0]]);
  assert.strictEqual(r.take().wentDown, 0, 'the d-pad presses no button');

  steps.length = 0;
  const tilts = [[0, -0.4], [0, -0.9], [0.2, -1], [0, 0], [0.8, 0.6], [0, 0.3], [-0.6, 0.7]];
  for (const axes of tilts) reader.frame([pad([], axes)], false, false);
  assert.deepStrictEqual(steps, [[0, -1], [1, 0], [0, 1]]);
  reader.frame([pad([], [0, 0])], false, false);
  reader.frame([pad([12], [1, 0])], true, false); // paused: neither steps
  reader.frame([pad([12], [1, 0])], false, false); // still held and tilted after it
  assert.strictEqual(steps.length, 3);
});
