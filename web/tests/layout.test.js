// Where the page puts the picture, the hint and the buttons, for views from phones to desktops.
'use strict';
const assert = require('assert');
const { test } = require('node:test');
const fs = require('fs');
const path = require('path');
const { arrange, fitPicture, HINT } = require('../layout');

// The desktop window's fit is held to the same lines (tests/platform).
test('the picture fits a view as the desktop window fits it', () => {
  const file = path.join(__dirname, '..', '..', 'tests', 'platform', 'picture_fit_cases.txt');
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#'));
  assert.ok(lines.length > 0);
  for (const line of lines) {
    const [w, h, left, top, width, height] = line.trim().split(/\s+/).map(Number);
    assert.deepStrictEqual(fitPicture(w, h), { left, top, width, height }, line);
  }
});

const inside = (r, w, h) => r.left >= 0 && r.top >= 0 && r.left + r.width <= w && r.top + r.height <= h;
const overlap = (a, b) =>
  a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;

test('everything fits the view, the picture keeps its shape, nothing overlaps', () => {
  const views = [
    [390, 844], [844, 390], [768, 1024], [1024, 768], [1920, 1080], [640, 480], [360, 640],
    [568, 320], [320, 480],
  ];
  for (const [w, h] of views) {
    for (const count of [0, 1, 4]) {
      const r = arrange(w, h, count);
      const what = `${w}x${h} with ${count} buttons`;
      const p = r.picture;
      assert.ok(inside(p, w, h) && inside(r.hint, w, h), `${what}: picture and hint in view`);
      assert.ok(Math.abs(p.width * 480 - p.height * 640) <= 640, `${what}: 4:3`);
      assert.deepStrictEqual(r.hint, { left: p.left, top: p.top + p.height, width: p.width, height: HINT }, what);
      assert.strictEqual(r.buttons.length, count, what);
      const parts = [p, r.hint, ...r.buttons];
      for (const b of r.buttons) assert.ok(inside(b, w, h), `${what}: button in view`);
      for (let i = 0; i < parts.length; i++) {
        for (let j = i + 1; j < parts.length; j++) assert.ok(!overlap(parts[i], parts[j]), `${what}: ${i} and ${j} overlap`);
      }
    }
  }
});

test('the buttons go where they leave the picture larger: under it upright, beside it sideways', () => {
  const cases = [
    // view, buttons, side, picture
    [[390, 844], 4, false, { left: 0, top: 230, width: 390, height: 292 }],
    [[844, 390], 4, true, { left: 138, top: 0, width: 488, height: 366 }],
    [[768, 1024], 4, false, { left: 0, top: 178, width: 768, height: 576 }],
    [[1920, 1080], 1, true, { left: 216, top: 0, width: 1408, height: 1056 }],
    // The views the tests use to see the picture at its own size.
    [[720, 504], 1, true, { left: 0, top: 0, width: 640, height: 480 }],
    [[640, 504], 0, false, { left: 0, top: 0, width: 640, height: 480 }],
  ];
  for (const [[w, h], count, side, picture] of cases) {
    const r = arrange(w, h, count);
    assert.deepStrictEqual([r.side, r.picture], [side, picture], `${w}x${h}`);
  }
});
