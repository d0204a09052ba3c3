// The page's frame clock: 60 game frames a second whatever the display offers, never two
// for one offer, no burst after a stall.
'use strict';
const assert = require('assert');
const { test } = require('node:test');
const { FramePacer } = require('../frame-pacer');

// Offers at the display's rate for seconds, each timestamp shifted by up to jitter ms
// (a fixed pseudo-random pattern); returns the game frames run.
function run(hz, seconds, jitter = 0, pacer = new FramePacer()) {
  let frames = 0;
  let seed = 7;
  for (let i = 0; i < hz * seconds; i++) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const shift = jitter * ((seed / 2147483648) * 2 - 1);
    if (pacer.due((i * 1000) / hz + shift)) frames++;
  }
  return frames;
}

test('displays of common rates run 60 game frames a second', () => {
  for (const [hz, jitter] of [[60, 0], [60, 1.5], [59.94, 0.5], [75, 1], [120, 1], [144, 1], [240, 0.5]]) {
    const frames = run(hz, 10, jitter);
    assert.ok(Math.abs(frames - 600) <= 2, `${hz} Hz (jitter ${jitter} ms): ${frames} frames in 10 s`);
  }
});

test('a 60 Hz display runs a frame at every offer despite jitter', () => {
  assert.strictEqual(run(60, 10, 2), 600);
});

test('a slow display gets one frame per offer, not bursts', () => {
  assert.strictEqual(run(30, 10), 300);
});

test('after a stall the clock starts afresh instead of catching up', () => {
  const pacer = new FramePacer();
  let t = 0;
  for (; t < 1000; t += 1000 / 60) pacer.due(t);
  // A hidden tab: no offers for two seconds, then 60 Hz again.
  t += 2000;
  let frames = 0;
  for (let i = 0; i < 60; i++, t += 1000 / 60) if (pacer.due(t)) frames++;
  assert.strictEqual(frames, 60);
});
