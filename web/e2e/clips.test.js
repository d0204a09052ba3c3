// Every way the game starts a clip, taken on the page: each menu entry, a new game from the
// menu and by key 2, the player's miss, hit, sink and win, the computer's shots and its win.
// In the browser a clip's player thread can only be started along calls that Asyncify was
// told may switch threads (see web/CMakeLists.txt); a path it was not told of stops the
// program at once, which is what this test would see. The games are planned headless for
// the test's clock (where the computer's ships lie, which shots win, which lose), and the
// page's pictures at the ends of the games must equal the headless game's.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test } = require('node:test');

const { Script, headlessFrames, pageStats, waitFrames, canvasPixels, assertSameFrame } = require('./frames');
const layout = require('./screen-layout');
const { openPage } = require('./site');

// A clock under which the computer sinks the fleet below in 34 shots, and the player can
// win before that.
const CLOCK = 7974433;
const SETTLE = 3;
const SETTLE_AFTER_SHOT = 60; // more than the computer's 52-frame turn

const { cell } = layout;
const PLAYER = layout.kHumanGridLeft;
const COMPUTER = layout.kComputerGridLeft;
const FLEET = [[0, 0], [0, 2], [0, 4], [0, 6], [0, 8]]; // top-left cells, all across

// The status line's texts (source/help/messages.txt) as patterns: a cell's row letter and
// column digit are caught.
function messagePatterns() {
  const file = path.join(__dirname, '..', '..', 'source', 'help', 'messages.txt');
  const patterns = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = line.match(/^(\w+) \| (.*)$/);
    if (!m) continue;
    const text = m[2]
      .replace(/[.*+?^$()|[\]\\]/g, '\\$&')
      .replace('{cell}', '([A-J])(\\d)')
      .replace(/\{\w+\}/g, '.+');
    patterns[m[1]] = new RegExp(`^\\d+ ${text}$`);
  }
  return patterns;
}
const MESSAGES = messagePatterns();

// A game added to a headless script: Single Player, the fleet, then shots at the computer's
// grid. Returns the page's steps: each press a click at its place.
function addGame(script, shots) {
  const steps = [];
  const press = (at, settle) => {
    script.add('-', true, ...at);
    script.add('A', true, ...at);
    script.add('-', true, ...at, settle);
    steps.push({ at, settle });
  };
  press(layout.entry(layout.kSinglePlayerTop), SETTLE);
  for (const [x, y] of FLEET) press(cell(PLAYER, x, y), SETTLE);
  for (const [x, y] of shots) press(cell(COMPUTER, x, y), SETTLE_AFTER_SHOT);
  return steps;
}

// What the game told the player in a headless run of shots: the player's shots in order
// ({ x, y, kind: yourmiss, yourhit, yoursink or won }) and how the game ended (won, lost or
// null).
function playHeadless(shots) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'broadside-clips-'));
  try {
    const script = new Script();
    addGame(script, shots);
    fs.writeFileSync(path.join(dir, 'input.txt'), script.text());
    execFileSync(process.env.BROADSIDE_HEADLESS, [], {
      env: {
        ...process.env,
        BROADSIDE_INPUT: path.join(dir, 'input.txt'),
        BROADSIDE_CLOCK: String(CLOCK),
        BROADSIDE_STATUS: path.join(dir, 'status.txt'),
      },
      stdio: ['ignore', 'inherit', 'inherit'],
    });
    const told = { shots: [], end: null };
    for (const line of fs.readFileSync(path.join(dir, 'status.txt'), 'utf8').split('\n')) {
      for (const kind of ['yourmiss', 'yourhit', 'yoursink']) {
        const m = line.match(MESSAGES[kind]);
        if (m) told.shots.push({ x: Number(m[2]), y: m[1].charCodeAt(0) - 65, kind });
      }
      if (MESSAGES.lost.test(line)) told.end = 'lost';
      if (MESSAGES.won.test(line)) {
        // The winning shot: told as the win, not as a sink.
        const [x, y] = shots[told.shots.length];
        told.shots.push({ x, y, kind: 'won' });
        told.end = 'won';
      }
    }
    return told;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The computer's ships, found by firing headless: cells known to hold a ship first, then the
// cells not tried yet, row by row, until a game is won.
function plan() {
  const ships = [];
  const water = [];
  const tried = (x, y) => [...ships, ...water].some(([a, b]) => a === x && b === y);
  for (;;) {
    const untried = [];
    for (let y = 0; y < 10; y++) for (let x = 0; x < 10; x++) if (!tried(x, y)) untried.push([x, y]);
    const told = playHeadless([...ships, ...untried]);
    for (const s of told.shots) if (!tried(s.x, s.y)) (s.kind === 'yourmiss' ? water : ships).push([s.x, s.y]);
    if (told.end === 'won') break;
    assert.ok(told.shots.length > 0, 'the headless game took no shot');
  }
  // To win: a miss, then every ship's cells (hits, sinks, the win). To lose: only misses
  // until the computer has sunk the fleet.
  const sea = [];
  for (let y = 0; y < 10; y++) {
    for (let x = 0; x < 10; x++) if (!ships.some(([a, b]) => a === x && b === y)) sea.push([x, y]);
  }
  const win = [sea[0], ...ships];
  const lost = playHeadless(sea);
  assert.strictEqual(lost.end, 'lost', 'missing every shot loses');
  const lose = sea.slice(0, lost.shots.length);
  const won = playHeadless(win);
  assert.strictEqual(won.end, 'won');
  assert.deepStrictEqual(
    ['yourmiss', 'yourhit', 'yoursink'].map((k) => won.shots.some((s) => s.kind === k)),
    [true, true, true],
    'the winning game misses, hits and sinks',
  );
  return { win, lose };
}

// Plays a game's steps on the page, clicking where the script presses.
async function playOnPage(page, steps) {
  for (const { at, settle } of steps) {
    await page.mouse.click(...at);
    await waitFrames(page, settle);
  }
}

async function clickEntry(page, script, top) {
  const at = layout.entry(top);
  await page.mouse.click(...at);
  await waitFrames(page, SETTLE);
  script.add('-', true, ...at);
  script.add('A', true, ...at);
  script.add('-', true, ...at, SETTLE);
}

test('every path that starts a clip runs on the page', async (t) => {
  const { win, lose } = plan();

  // The main menu's entries (the unavailable one, sound off and on), a game won, a new game
  // by key 2, the in-game menu's entries (sound off and on, back to the main menu), and the
  // main menu's exit.
  const winning = async () => {
    const { page, errors, close } = await openPage('chromium', { query: `?clock=${CLOCK}` });
    t.after(close);
    const script = new Script();
    for (const top of [layout.kMultiPlayerTop, layout.kMainSoundTop, layout.kMainSoundTop]) {
      await clickEntry(page, script, top);
    }
    const steps = addGame(script, win);
    await playOnPage(page, steps);
    script.checkpoint();
    const shots = [await canvasPixels(page)];

    const [x, y] = steps[steps.length - 1].at;
    await page.keyboard.press('Digit2');
    await waitFrames(page, SETTLE);
    await page.keyboard.press('Escape');
    await waitFrames(page, SETTLE);
    script.add('2', true, x, y);
    script.add('-', true, x, y, SETTLE);
    script.add('HOME', true, x, y);
    script.add('-', true, x, y, SETTLE);
    for (const top of [layout.kInGameSoundTop, layout.kInGameSoundTop, layout.kBackToMenuTop]) {
      await clickEntry(page, script, top);
    }
    script.checkpoint();
    shots.push(await canvasPixels(page));

    await page.mouse.click(...layout.entry(layout.kMainExitTop));
    await page.waitForFunction(() => self.broadside.ended, { timeout: 10000 });
    const stats = await pageStats(page);
    assert.strictEqual(stats.error, null);
    assert.ok(stats.audio.peak > 0, 'the clips were heard');
    assert.deepStrictEqual(errors, []);
    const expected = headlessFrames(script, CLOCK);
    await assertSameFrame(page, 'won', shots[0], expected[0]);
    await assertSameFrame(page, 'main-menu-again', shots[1], expected[1]);
  };

  // A game lost: the computer's last shot.
  const losing = async () => {
    const { page, errors, close } = await openPage('chromium', { query: `?clock=${CLOCK}` });
    t.after(close);
    const script = new Script();
    await playOnPage(page, addGame(script, lose));
    script.checkpoint();
    const shown = await canvasPixels(page);
    const stats = await pageStats(page);
    assert.strictEqual(stats.error, null);
    assert.deepStrictEqual(errors, []);
    await assertSameFrame(page, 'lost', shown, headlessFrames(script, CLOCK)[0]);
  };

  await Promise.all([winning(), losing()]);
});
