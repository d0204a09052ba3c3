// The web version end to end, in headless Chromium and Firefox: a player opens the page, clicks Single
// Player, places five ships (mouse and keyboard), fires one shot and opens the in-game menu.
// At each step the canvas must equal, pixel for pixel, the frame the headless backend draws
// for the same input; and sound must flow once the first click has started it.
//
// Needs the built page (BROADSIDE_WEB_SITE, default build-web/site) and the headless game
// (BROADSIDE_HEADLESS, default build-web/native/source/flow/broadside-headless).
'use strict';
const assert = require('assert');
const { test } = require('node:test');

const { Script, headlessFrames, pageStats, waitFrames, canvasPixels, assertSameFrame } = require('./frames');
const layout = require('./screen-layout');
const { openPage, pause, BROWSERS } = require('./site');

const CLOCK = 1234567; // both runs seed their generator from it, so the computer plays alike
// Frames run after each step before the picture is compared: enough for the input to be
// read, and after a shot more than the computer's 52-frame turn.
const SETTLE = 3;
const SETTLE_AFTER_SHOT = 60;

// A cell's centre on the screen, on the player's grid or the computer's.
const { cell } = layout;
const PLAYER = layout.kHumanGridLeft;
const COMPUTER = layout.kComputerGridLeft;
const SINGLE_PLAYER = layout.entry(layout.kSinglePlayerTop);

// The steps, as the browser performs them (mouse: move then click; keys: press) and as the
// headless script repeats them (the pointer where the browser's ends up, the button held
// for one frame). Each ends at a checkpoint once its frames have run (settle, or SETTLE).
const STEPS = [
  { name: 'menu-hover', move: SINGLE_PLAYER },
  { name: 'single-player', click: 'left', at: SINGLE_PLAYER },
  { name: 'carrier', click: 'left', at: cell(PLAYER, 0, 0) },
  { name: 'turn', click: 'right', at: cell(PLAYER, 9, 1) },
  { name: 'battleship', click: 'left', at: cell(PLAYER, 9, 1) },
  { name: 'destroyer', click: 'left', at: cell(PLAYER, 6, 5) },
  // The keyboard: three cells down, turn back to horizontal, set down.
  { name: 'keys-down', keys: ['ArrowDown', 'ArrowDown', 'ArrowDown'], at: cell(PLAYER, 6, 8) },
  { name: 'keys-turn', keys: ['KeyR'], button: 'B', at: cell(PLAYER, 6, 8) },
  { name: 'submarine', keys: [' '] /* Space */, button: 'A', at: cell(PLAYER, 6, 8) },
  { name: 'patrol-boat', click: 'left', at: cell(PLAYER, 0, 9) },
  { name: 'fire', click: 'left', at: cell(COMPUTER, 5, 5), settle: SETTLE_AFTER_SHOT },
  { name: 'in-game-menu', keys: ['Escape'], button: 'HOME', at: cell(COMPUTER, 5, 5) },
];

// The headless input script for STEPS, a checkpoint at the end of each.
function headlessScript() {
  const script = new Script();
  for (const step of STEPS) {
    const [x, y] = step.at || step.move;
    const button = step.click === 'left' ? 'A' : step.click === 'right' ? 'B' : step.button;
    script.add('-', true, x, y);
    if (button) script.add(button, true, x, y);
    script.add('-', true, x, y, step.settle || SETTLE);
    script.checkpoint();
  }
  return script;
}

for (const browser of BROWSERS) {
  test(`${browser}: the page plays like the headless game, frame for frame, with sound`, async (t) => {
    const expected = headlessFrames(headlessScript(), CLOCK);
    const { page, errors, close } = await openPage(browser, { query: `?clock=${CLOCK}` });
    t.after(close);
    const stats = () => pageStats(page);
    const before = await stats();
    assert.ok(before.firstFrameMs > 0, 'the first frame was painted');
    const shown = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    assert.deepStrictEqual([shown.left, shown.top, shown.width, shown.height], [0, 0, 640, 480],
      'the picture at its own size, where the steps click');
    // The browser holds the sound until the first gesture: nothing has been pulled yet.
    assert.strictEqual(before.audio.state, 'suspended');
    assert.strictEqual(before.audio.framesPulled, 0);

    for (let i = 0; i < STEPS.length; i++) {
      const step = STEPS[i];
      if (step.move) await page.mouse.move(...step.move);
      if (step.click) await page.mouse.click(...step.at, { button: step.click });
      for (const key of step.keys || []) await page.keyboard.press(key);
      await waitFrames(page, step.settle || SETTLE);
      await assertSameFrame(page, step.name, await canvasPixels(page), expected[i]);

      if (step.name === 'single-player') {
        // The first click started the sound, and the clip of a new game is in it.
        await page.waitForFunction(() => self.broadside.audio.peak > 0, { timeout: 10000 });
        const now = await stats();
        assert.strictEqual(now.audio.state, 'running');
        assert.ok(now.audio.framesPulled > before.audio.framesPulled, 'samples flow');
        const played = await page.evaluate(() => self.broadside.audio.framesPulled);
        await waitFrames(page, 10);
        assert.ok((await stats()).audio.framesPulled > played, 'samples keep flowing');
      }
    }
    assert.deepStrictEqual(errors, []);
    assert.strictEqual((await stats()).error, null);
  });

  test(`${browser}: the older audio node plays too, and Exit Game ends the program on the page`, async (t) => {
    const { page, errors, close } = await openPage(browser, { query: '?audio=script' });
    t.after(close);

    await page.mouse.click(...SINGLE_PLAYER); // Single Player: the new game's clip
    await page.waitForFunction(() => self.broadside.audio.peak > 0, { timeout: 10000 });
    assert.strictEqual(await page.evaluate(() => self.broadside.audio.mode), 'script');

    await page.keyboard.press('Escape'); // the in-game menu, then its Exit Game entry
    await page.waitForFunction((f) => self.broadside.frames > f || self.broadside.resting, {},
      (await page.evaluate(() => self.broadside.frames)) + 3);
    await page.mouse.click(...layout.entry(layout.kInGameExitTop));
    await page.waitForFunction(() => self.broadside.ended, { timeout: 10000 });
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(status, /ended/);
    const frames = await page.evaluate(() => self.broadside.frames);
    await pause(200);
    assert.strictEqual(await page.evaluate(() => self.broadside.frames), frames, 'no frame runs after exit');
    assert.deepStrictEqual(errors, []);
  });
}
