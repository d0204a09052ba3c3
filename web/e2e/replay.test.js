// The page's "save replay" link, end to end in headless Chromium: a player plays on the real
// clock (a game, then a new game started at a later second, so the computer's fleets come
// from different seconds), saves the replay, and the headless game replaying that file
// must end on the very picture the canvas showed when the link was clicked.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test } = require('node:test');

const { pageStats, waitFrames, assertSameFrame } = require('./frames');
const { readPng } = require('./png');
const layout = require('./screen-layout');
const { openPage, fileAppears } = require('./site');

const { cell } = layout;
const PLAYER = layout.kHumanGridLeft;
const COMPUTER = layout.kComputerGridLeft;
const SETTLE = 3;
const SETTLE_AFTER_SHOT = 60; // more than the computer's 52-frame turn

// The fleet's five ships, top-left cells (horizontal unless turned first).
const FLEET = [
  [0, 0],
  [0, 2],
  [0, 4],
  [0, 6],
  [0, 8],
];

async function click(page, at, settle = SETTLE) {
  await page.mouse.click(...at);
  await waitFrames(page, settle);
}

// Waits until the page's clock shows a later second than it did at the call.
async function nextSecond(page) {
  const now = await page.evaluate(() => Math.floor(Date.now() / 1000));
  await page.waitForFunction((s) => Date.now() / 1000 >= s + 1, { timeout: 10000 }, now);
}

test('a saved replay replays headless to the picture the page showed', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'broadside-replay-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const { page, errors, close } = await openPage('chromium', { downloads: dir }); // the real clock
  t.after(close);

  await click(page, layout.entry(layout.kSinglePlayerTop));
  for (const [x, y] of FLEET) await click(page, cell(PLAYER, x, y));
  await click(page, cell(COMPUTER, 3, 3), SETTLE_AFTER_SHOT);
  // A new game (key 2) at a later second: another fleet for the computer, and another
  // shot of its own, which the last picture shows.
  await nextSecond(page);
  await page.keyboard.press('Digit2');
  await waitFrames(page, SETTLE);
  await page.mouse.click(...cell(PLAYER, 9, 0), { button: 'right' });
  await waitFrames(page, SETTLE);
  await click(page, cell(PLAYER, 9, 0));
  await page.mouse.click(...cell(PLAYER, 5, 5), { button: 'right' }); // horizontal again
  await waitFrames(page, SETTLE);
  for (const [x, y] of FLEET.slice(1)) await click(page, cell(PLAYER, x, y));
  await click(page, cell(COMPUTER, 6, 6), SETTLE_AFTER_SHOT);
  await page.mouse.move(...cell(COMPUTER, 2, 8));
  await waitFrames(page, SETTLE);

  // The canvas and the link in one task, so that no frame runs between them.
  const shown = Buffer.from(
    await page.evaluate(() => {
      const c = document.getElementById('screen');
      const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      document.getElementById('save-replay').click();
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(s);
    }),
    'base64',
  );
  // The browser saves the download under its own name, as a partial file renamed when whole.
  const file = path.join(dir, 'broadside-replay.txt');
  await fileAppears(file);

  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));
  const clocks = new Set(lines.flatMap((l) => (l.match(/@([\d,]+)/) || ['', ''])[1].split(',')).filter(Boolean));
  assert.ok(clocks.size >= 2, `the recording holds the clock of both games: ${[...clocks]}`);

  const last = lines.length - 1;
  const program =
    process.env.BROADSIDE_HEADLESS ||
    path.join(__dirname, '..', '..', 'build-web', 'native', 'source', 'flow', 'broadside-headless');
  execFileSync(program, [], {
    env: {
      ...process.env,
      BROADSIDE_INPUT: file,
      BROADSIDE_FRAMES_DIR: dir,
      BROADSIDE_FRAMES: String(last),
      BROADSIDE_CLOCK: '1', // not what the page's clock said: the recording's answers count
    },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const want = readPng(fs.readFileSync(path.join(dir, `frame-${String(last).padStart(5, '0')}.png`)));
  await assertSameFrame(page, 'replay-end', shown, want);
  assert.deepStrictEqual(errors, []);
  assert.strictEqual((await pageStats(page)).error, null);
});
