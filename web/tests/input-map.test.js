// How mouse and keys become the remote: the picture's place, the pointer, the buttons.
'use strict';
const assert = require('assert');
const { test } = require('node:test');
const { BUTTON, fitPicture, toPicture, Remote } = require('../input-map');

test('the picture is the largest 4:3 rectangle that fits, centred', () => {
  const cases = [
    [[640, 480], { left: 0, top: 0, width: 640, height: 480 }],
    [[1280, 960], { left: 0, top: 0, width: 1280, height: 960 }],
    [[1000, 480], { left: 180, top: 0, width: 640, height: 480 }],
    [[640, 1000], { left: 0, top: 260, width: 640, height: 480 }],
    [[1366, 768], { left: 171, top: 0, width: 1024, height: 768 }],
    [[1, 1], { left: 0, top: 0, width: 1, height: 1 }],
  ];
  for (const [[w, h], want] of cases) assert.deepStrictEqual(fitPicture(w, h), want, `${w}x${h}`);
});

test('page points map onto the 640x480 picture; the letterbox is outside', () => {
  const letterboxed = { left: 180, top: 0, width: 640, height: 480 };
  const doubled = { left: 0, top: 0, width: 1280, height: 960 };
  const cases = [
    [180, 0, letterboxed, { inside: true, x: 0, y: 0 }],
    [819, 479, letterboxed, { inside: true, x: 639, y: 479 }],
    [179, 100, letterboxed, { inside: false, x: -1, y: 100 }],
    [820, 100, letterboxed, { inside: false, x: 640, y: 100 }],
    [1279, 959, doubled, { inside: true, x: 639.5, y: 479.5 }],
    [1280, 10, doubled, { inside: false, x: 640, y: 5 }],
  ];
  for (const [x, y, rect, want] of cases) assert.deepStrictEqual(toPicture(x, y, rect), want);
});

test('keys by position are the remote buttons; other keys are left to the browser', () => {
  const cases = [
    ['Escape', BUTTON.HOME], ['Home', BUTTON.HOME], ['Digit1', BUTTON.ONE],
    ['Numpad1', BUTTON.ONE], ['Digit2', BUTTON.TWO], ['Numpad2', BUTTON.TWO],
    ['Space', BUTTON.A], ['Enter', BUTTON.A], ['NumpadEnter', BUTTON.A], ['KeyR', BUTTON.B],
  ];
  for (const [code, bits] of cases) {
    const r = new Remote();
    assert.strictEqual(r.keyDown(code, false), true, code);
    const s = r.take();
    assert.deepStrictEqual([s.held, s.wentDown], [bits, bits], code);
  }
  const r = new Remote();
  assert.strictEqual(r.keyDown('KeyQ', false), false);
  assert.strictEqual(r.take().wentDown, 0);
});

test('a press counts once, however long it is held, and a quick tap is not lost', () => {
  const r = new Remote();
  r.keyDown('Space', false);
  r.keyDown('Space', true); // the browser's auto-repeat
  assert.deepStrictEqual(r.take(), { held: BUTTON.A, wentDown: BUTTON.A, valid: false, x: 320, y: 240 });
  r.keyDown('Space', true);
  assert.strictEqual(r.take().wentDown, 0);
  r.keyUp('Space');
  assert.strictEqual(r.take().held, 0);
  // Down and up between two frames: the frame still sees the press.
  r.mouseDown(0);
  r.mouseUp(0);
  const s = r.take();
  assert.deepStrictEqual([s.held, s.wentDown], [0, BUTTON.A]);
});

test('mouse buttons: left is A, right is B, others nothing; focus loss releases all', () => {
  const r = new Remote();
  r.mouseDown(0);
  r.mouseDown(2);
  r.mouseDown(1);
  assert.deepStrictEqual([r.held(), r.take().wentDown], [BUTTON.A | BUTTON.B, BUTTON.A | BUTTON.B]);
  r.keyDown('Escape', false);
  r.releaseAll();
  assert.strictEqual(r.held(), 0);
});

test('the pointer keeps its last place off the picture; an arrow makes it valid where it is', () => {
  const r = new Remote();
  r.pointAt({ inside: true, x: 100.5, y: 200 });
  r.pointAt({ inside: false, x: 700, y: 200 });
  assert.deepStrictEqual([r.valid, r.x, r.y], [false, 100.5, 200]);
  r.keyDown('ArrowRight', false); // no step handed in: the pointer stays
  assert.deepStrictEqual([r.valid, r.x, r.y], [true, 100.5, 200]);
  assert.strictEqual(r.take().wentDown, 0, 'arrows press no button');
});

test('arrows step through the step the page hands in, one direction per press', () => {
  const calls = [];
  const r = new Remote((x, y, dx, dy) => {
    calls.push([x, y, dx, dy]);
    return [48, 136]; // as if snapped onto a cell's middle
  });
  r.pointAt({ inside: true, x: 50.5, y: 140 });
  r.keyDown('ArrowLeft', false);
  r.keyDown('ArrowDown', true); // held arrows keep stepping
  assert.deepStrictEqual(calls, [[50.5, 140, -1, 0], [48, 136, 0, 1]]);
  assert.deepStrictEqual([r.valid, r.x, r.y], [true, 48, 136]);
});
