// The web version on a phone held sideways, end to end in headless Chromium with touch
// emulation: a tap chooses Single Player, a finger held still turns the carrier and lifted
// places it, a finger slid off the picture places nothing, four taps place the rest, a
// finger slides to aim and is lifted to fire, and the touch buttons switch the sound off,
// open the in-game menu and start a new game.
// At each step the canvas must equal, pixel for pixel, the frame the headless backend draws
// for the same input (the pointer where the page put it).
'use strict';
const assert = require('assert');
const { test } = require('node:test');

const { Script, headlessFrames, pageStats, waitFrames, canvasPixels, assertSameFrame } = require('./frames');
const layout = require('./screen-layout');
const { openPage } = require('./site');

const CLOCK = 7654321;
const SETTLE = 3;
const SETTLE_AFTER_SHOT = 60; // more than the computer's 52-frame turn

const PHONE_SIDEWAYS = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// A cell's centre in the 640x480 picture, on the player's grid or the computer's.
const { cell } = layout;
const PLAYER = layout.kHumanGridLeft;
const COMPUTER = layout.kComputerGridLeft;

// The steps. touch: what the finger does, in order: ['down', at], ['slide', at] (through
// the points between, as a finger would), ['up']; hold: then it stays down until the long
// press has been seen. button: a touch button tapped. frames: what the game is to see, per
// frame, from the step's start ('-' nothing, or the button pressed), with the pointer where
// the page reported it after the step. (A finger resting on the computer's grid or on a
// menu turns nothing there, so a long press that a slow machine lets happen there does not
// show.)
const tap = (at) => [['down', at], ['up']];
const STEPS = [
  { name: 'single-player', touch: tap([320, 150]), frames: ['-', 'A'] },
  { name: 'held-turns', touch: [['down', cell(PLAYER, 9, 1)]], hold: true, frames: ['-', 'B'] },
  { name: 'carrier', touch: [['up']], frames: ['A'] },
  { name: 'slid-off', touch: [['down', cell(PLAYER, 2, 7)], ['slide', [-60, 300]], ['up']], frames: ['-'] },
  { name: 'battleship', touch: tap(cell(PLAYER, 0, 0)), frames: ['-', 'A'] },
  { name: 'destroyer', touch: tap(cell(PLAYER, 2, 0)), frames: ['-', 'A'] },
  { name: 'submarine', touch: tap(cell(PLAYER, 4, 0)), frames: ['-', 'A'] },
  { name: 'patrol-boat', touch: tap(cell(PLAYER, 6, 5)), frames: ['-', 'A'] },
  { name: 'aim', touch: [['down', cell(COMPUTER, 1, 1)], ['slide', cell(COMPUTER, 5, 5)]], frames: ['-'] },
  { name: 'fire', touch: [['up']], frames: ['A'], settle: SETTLE_AFTER_SHOT },
  { name: 'sound-button', button: 'ONE', frames: ['1'] },
  { name: 'menu-button', button: 'HOME', frames: ['HOME'] },
  // The menu shows the sound's tick only while the pointer is on the picture: it is off.
  { name: 'menu-touched', touch: [['down', [320, 440]]], frames: ['-'] },
  { name: 'menu-lift', touch: [['up']], frames: ['A'] },
  { name: 'new-game-button', button: 'TWO', frames: ['2'] },
];

test('a phone held sideways plays by touch like the headless game, frame for frame', async (t) => {
  const { page, errors, close } = await openPage('chromium', { device: PHONE_SIDEWAYS, query: `?clock=${CLOCK}` });
  t.after(close);
  const touch = await page.createCDPSession();

  // Picture coordinates to the page's: the picture is scaled down to fit the phone.
  const rect = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  assert.ok(rect.width < 640, 'the picture is scaled to the phone');
  const onPage = ([x, y]) => ({ x: rect.left + ((x + 0.5) * rect.width) / 640, y: rect.top + ((y + 0.5) * rect.height) / 480 });
  const finger = (type, at) =>
    touch.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [onPage(at)] });

  const script = new Script();
  const shots = [];
  let last = null; // where the finger is
  for (const step of STEPS) {
    const before = await pageStats(page);
    for (const [what, at] of step.touch || []) {
      if (what === 'down') await finger('touchStart', at);
      if (what === 'slide') {
        for (let i = 1; i <= 4; i++) {
          await finger('touchMove', [last[0] + ((at[0] - last[0]) * i) / 4, last[1] + ((at[1] - last[1]) * i) / 4]);
        }
      }
      if (what === 'up') await finger('touchEnd');
      if (at) last = at;
    }
    if (step.hold) {
      await page.waitForFunction((n) => self.broadside.touch.longPresses > n, {}, before.touch.longPresses);
    }
    if (step.button) await page.tap(`[data-button="${step.button}"]`);
    await waitFrames(page, step.settle || SETTLE);

    const { input } = await pageStats(page);
    for (const buttons of step.frames) script.add(buttons, input.valid, input.x, input.y);
    script.add('-', input.valid, input.x, input.y, step.settle || SETTLE);
    script.checkpoint();
    shots.push(await canvasPixels(page));

    if (step.name === 'held-turns') {
      assert.strictEqual((await pageStats(page)).touch.longPresses, 1, 'one long press, however long held');
    }
    if (step.name === 'single-player') {
      // Lifting the finger started the sound.
      await page.waitForFunction(() => self.broadside.audio.state === 'running', { timeout: 10000 });
    }
  }

  const expected = headlessFrames(script, CLOCK);
  for (let i = 0; i < STEPS.length; i++) await assertSameFrame(page, STEPS[i].name, shots[i], expected[i]);
  assert.deepStrictEqual(errors, []);
});
