// A controller through the Gamepad API, as the page hands it to the program each frame.
'use strict';
const assert = require('assert');
const { test } = require('node:test');
const { padState } = require('../gamepad');

// A standard-mapping pad with the given button indices down and stick axes.
function pad(down = [], axes = [0, 0], connected = true) {
  const buttons = [];
  for (let i = 0; i < 17; i++) buttons.push({ pressed: down.includes(i), value: down.includes(i) ? 1 : 0 });
  return { connected, mapping: 'standard', buttons, axes: [...axes, 0, 0] };
}

test('the first connected controller: its buttons as bits by index, its left stick', () => {
  const none = { connected: false, buttons: 0, x: 0, y: 0 };
  const cases = [
    [[], none],
    [undefined, none],
    [[null, pad([], [0, 0], false)], none],
    [[null, pad([0, 9, 15], [0.5, -1])], { connected: true, buttons: 0x8201, x: 0.5, y: -1 }],
    [[pad([1]), pad([2])], { connected: true, buttons: 0x2, x: 0, y: 0 }],
  ];
  for (const [pads, want] of cases) assert.deepStrictEqual(padState(pads), want);
});

test('a trigger half pressed is held; a button beyond the 32nd is not seen', () => {
  const p = pad();
  p.buttons[6] = { pressed: false, value: 0.6 };
  p.buttons[7] = { pressed: false, value: 0.4 };
  for (let i = 17; i < 40; i++) p.buttons.push({ pressed: true, value: 1 });
  assert.strictEqual(padState([p]).buttons, (0x40 | 0xfffe0000) >>> 0);
});
