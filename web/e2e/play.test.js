// The web version end to end, in headless Chromium: a player opens the page, clicks Single
// Player, places five ships (mouse and keyboard), fires one shot and opens the in-game menu.
// At each step the canvas must equal, pixel for pixel, the frame the headless backend draws
// for the same input; and sound must flow once the first click has started it.
//
// Needs the built page (BROADSIDE_WEB_SITE, default build-web/site) and the headless game
// (BROADSIDE_HEADLESS, default build-web/native/source/flow/broadside-headless).
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test } = require('node:test');

const { readPng } = require('./png');
const { serve, launch, siteFolder } = require('./site');

const CLOCK = 1234567; // both runs seed their generator from it, so the computer plays alike
// Frames run after each step before the picture is compared: enough for the input to be
// read, and after a shot more than the computer's 52-frame turn.
const SETTLE = 3;
const SETTLE_AFTER_SHOT = 60;

// A cell's centre on the screen: the player's grid starts at x 36, the computer's at 348.
const cell = (grid, x, y) => [grid + 27 * x + 12, 124 + 27 * y + 12];
const PLAYER = 36;
const COMPUTER = 348;

// The steps, as the browser performs them (mouse: move then click; keys: press) and as the
// headless script repeats them (the pointer where the browser's ends up, the button held
// for one frame). Each ends at a checkpoint once its frames have run (settle, or SETTLE).
const STEPS = [
  { name: 'menu-hover', move: [320, 150] },
  { name: 'single-player', click: 'left', at: [320, 150] },
  { name: 'carrier', click: 'left', at: cell(PLAYER, 0, 0) },
  { name: 'turn', click: 'right', at: cell(PLAYER, 9, 1) },
  { name: 'battleship', click: 'left', at: cell(PLAYER, 9, 1) },
  { name: 'destroyer', click: 'left', at: cell(PLAYER, 6, 5) },
  // The keyboard: three cells down, turn back to horizontal, set down.
  { name: 'keys-down', keys: ['ArrowDown', 'ArrowDown', 'ArrowDown'], at: cell(PLAYER, 6, 8) },
  { name: 'keys-turn', keys: ['KeyR'], button: 'B', at: cell(PLAYER, 6, 8) },
  { name: 'submarine', keys: ['Space'], button: 'A', at: cell(PLAYER, 6, 8) },
  { name: 'patrol-boat', click: 'left', at: cell(PLAYER, 0, 9) },
  { name: 'fire', click: 'left', at: cell(COMPUTER, 5, 5), settle: SETTLE_AFTER_SHOT },
  { name: 'in-game-menu', keys: ['Escape'], button: 'HOME', at: cell(COMPUTER, 5, 5) },
];

// The headless input script for STEPS and the frame index of each checkpoint.
function headlessScript() {
  const lines = [];
  const checkpoints = [];
  let frames = 0;
  const add = (line, count) => {
    lines.push(count > 1 ? `${line} *${count}` : line);
    frames += count;
  };
  for (const step of STEPS) {
    const [x, y] = step.at || step.move;
    const button = step.click === 'left' ? 'A' : step.click === 'right' ? 'B' : step.button;
    add(`- 1 ${x} ${y}`, 1);
    if (button) add(`${button} 1 ${x} ${y}`, 1);
    add(`- 1 ${x} ${y}`, step.settle || SETTLE);
    checkpoints.push(frames - 1);
  }
  add('- 1 0 0', 2); // the script's end closes the game after the last checkpoint
  return { text: lines.join('\n') + '\n', checkpoints };
}

function headlessFrames() {
  const program =
    process.env.BROADSIDE_HEADLESS ||
    path.join(__dirname, '..', '..', 'build-web', 'native', 'source', 'flow', 'broadside-headless');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'broadside-frames-'));
  const { text, checkpoints } = headlessScript();
  fs.writeFileSync(path.join(dir, 'input.txt'), text);
  execFileSync(program, [], {
    env: {
      ...process.env,
      BROADSIDE_INPUT: path.join(dir, 'input.txt'),
      BROADSIDE_FRAMES_DIR: dir,
      BROADSIDE_CLOCK: String(CLOCK),
    },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const frames = checkpoints.map((i) => {
    const file = path.join(dir, `frame-${String(i).padStart(5, '0')}.png`);
    return readPng(fs.readFileSync(file));
  });
  fs.rmSync(dir, { recursive: true, force: true });
  return frames;
}

// Where pictures of a failed comparison go.
const OUT = process.env.BROADSIDE_E2E_OUT || path.join(os.tmpdir(), 'broadside-web-e2e');

test('the page plays like the headless game, frame for frame, with sound', async (t) => {
  const expected = headlessFrames();
  const site = await serve(siteFolder());
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await site.close();
  });
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));

  await page.goto(`${site.url}index.html?clock=${CLOCK}`);
  await page.waitForFunction(() => self.broadside && self.broadside.frames > 5);
  const stats = () => page.evaluate(() => JSON.parse(JSON.stringify(self.broadside)));
  const before = await stats();
  assert.ok(before.firstFrameMs > 0, 'the first frame was painted');
  // The browser holds the sound until the first gesture: nothing has been pulled yet.
  assert.strictEqual(before.audio.state, 'suspended');
  assert.strictEqual(before.audio.framesPulled, 0);

  const waitFrames = async (n) => {
    const target = (await stats()).frames + n;
    await page.waitForFunction((f) => self.broadside.frames >= f, target, { timeout: 30000 });
  };
  // The canvas's RGBA bytes (carried out of the page as base64, which is quick).
  const canvas = async () => {
    const text = await page.evaluate(() => {
      const c = document.getElementById('screen');
      const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(s);
    });
    return Buffer.from(text, 'base64');
  };

  for (let i = 0; i < STEPS.length; i++) {
    const step = STEPS[i];
    if (step.move) await page.mouse.move(...step.move);
    if (step.click) await page.mouse.click(...step.at, { button: step.click });
    for (const key of step.keys || []) await page.keyboard.press(key);
    await waitFrames(step.settle || SETTLE);

    const shown = await canvas();
    const want = expected[i].rgba;
    let differ = 0;
    let first = -1;
    for (let p = 0; p < want.length; p += 4) {
      if (shown[p] !== want[p] || shown[p + 1] !== want[p + 1] || shown[p + 2] !== want[p + 2]) {
        if (first < 0) first = p / 4;
        differ++;
      }
    }
    if (differ > 0) {
      fs.mkdirSync(OUT, { recursive: true });
      await page.screenshot({ path: path.join(OUT, `${step.name}-page.png`) });
    }
    assert.strictEqual(
      differ,
      0,
      `step ${step.name}: ${differ} pixels differ from the headless frame, the first at ` +
        `(${first % 640}, ${Math.floor(first / 640)}); the page is in ${OUT}`,
    );

    if (step.name === 'single-player') {
      // The first click started the sound, and the clip of a new game is in it.
      await page.waitForFunction(() => self.broadside.audio.peak > 0, null, { timeout: 10000 });
      const now = await stats();
      assert.strictEqual(now.audio.state, 'running');
      assert.ok(now.audio.framesPulled > before.audio.framesPulled, 'samples flow');
      const played = await page.evaluate(() => self.broadside.audio.framesPulled);
      await waitFrames(10);
      assert.ok((await stats()).audio.framesPulled > played, 'samples keep flowing');
    }
  }
  assert.deepStrictEqual(errors, []);
  assert.strictEqual((await stats()).error, null);
});

test('the older audio node plays too, and Exit Game ends the program on the page', async (t) => {
  const site = await serve(siteFolder());
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await site.close();
  });
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${site.url}index.html?audio=script`);
  await page.waitForFunction(() => self.broadside && self.broadside.frames > 5);

  await page.mouse.click(320, 150); // Single Player: the new game's clip
  await page.waitForFunction(() => self.broadside.audio.peak > 0, null, { timeout: 10000 });
  assert.strictEqual(await page.evaluate(() => self.broadside.audio.mode), 'script');

  await page.keyboard.press('Escape'); // the in-game menu, then its Exit Game entry
  await page.waitForFunction((f) => self.broadside.frames > f, (await page.evaluate(() => self.broadside.frames)) + 3);
  await page.mouse.click(320, 264);
  await page.waitForFunction(() => self.broadside.ended, null, { timeout: 10000 });
  const status = await page.evaluate(() => document.getElementById('status').textContent);
  assert.match(status, /ended/);
  const frames = await page.evaluate(() => self.broadside.frames);
  await page.waitForTimeout(200);
  assert.strictEqual(await page.evaluate(() => self.broadside.frames), frames, 'no frame runs after exit');
  assert.deepStrictEqual(errors, []);
});
