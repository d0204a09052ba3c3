// What the browser tests share for comparing the page with the headless game: an input
// script written as the page is driven, the headless frames at its checkpoints, the canvas's
// pixels, and waiting for the page's frames.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { readPng } = require('./png');

// Where pictures of a failed comparison go.
const OUT = process.env.BROADSIDE_E2E_OUT || path.join(os.tmpdir(), 'broadside-web-e2e');

// A headless input script, one line per frame (repeats folded), with checkpoints: frames
// whose pictures the test compares.
class Script {
  constructor() {
    this.lines = [];
    this.frames = 0;
    this.checkpoints = [];
  }

  // count frames of buttons ('-', 'A', 'B', 'HOME', ...) with the pointer valid or not at x, y.
  add(buttons, valid, x, y, count = 1) {
    const line = `${buttons} ${valid ? 1 : 0} ${x} ${y}`;
    this.lines.push(count > 1 ? `${line} *${count}` : line);
    this.frames += count;
  }

  checkpoint() {
    this.checkpoints.push(this.frames - 1);
  }

  text() {
    // The script's end closes the game after the last checkpoint.
    return this.lines.join('\n') + '\n- 0 0 0 *2\n';
  }
}

// The headless game's frames at the script's checkpoints, seeded from clock: [{ rgba }].
function headlessFrames(script, clock) {
  const program =
    process.env.BROADSIDE_HEADLESS ||
    path.join(__dirname, '..', '..', 'build-web', 'native', 'source', 'flow', 'broadside-headless');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'broadside-frames-'));
  fs.writeFileSync(path.join(dir, 'input.txt'), script.text());
  execFileSync(program, [], {
    env: {
      ...process.env,
      BROADSIDE_INPUT: path.join(dir, 'input.txt'),
      BROADSIDE_FRAMES_DIR: dir,
      BROADSIDE_CLOCK: String(clock),
    },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const frames = script.checkpoints.map((i) => {
    const file = path.join(dir, `frame-${String(i).padStart(5, '0')}.png`);
    return readPng(fs.readFileSync(file));
  });
  fs.rmSync(dir, { recursive: true, force: true });
  return frames;
}

// The page's figures and state (self.broadside).
const pageStats = (page) => page.evaluate(() => JSON.parse(JSON.stringify(self.broadside)));

// Resolves once the page has run n more game frames, or rests: the game said that no frame
// can differ until more input comes, so the page runs none.
async function waitFrames(page, n) {
  const target = (await pageStats(page)).frames + n;
  await page.waitForFunction((f) => self.broadside.frames >= f || self.broadside.resting,
    { timeout: 30000 }, target);
}

// The canvas's RGBA bytes (carried out of the page as base64, which is quick).
async function canvasPixels(page) {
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
}

// Fails when shown (canvas bytes) differs from the headless frame want in any pixel's colour;
// the page's screenshot then goes to OUT as NAME-page.png.
async function assertSameFrame(page, name, shown, want) {
  let differ = 0;
  let first = -1;
  for (let p = 0; p < want.rgba.length; p += 4) {
    if (shown[p] !== want.rgba[p] || shown[p + 1] !== want.rgba[p + 1] || shown[p + 2] !== want.rgba[p + 2]) {
      if (first < 0) first = p / 4;
      differ++;
    }
  }
  if (differ > 0) {
    fs.mkdirSync(OUT, { recursive: true });
    await page.screenshot({ path: path.join(OUT, `${name}-page.png`) });
  }
  assert.strictEqual(
    differ,
    0,
    `step ${name}: ${differ} pixels differ from the headless frame, the first at ` +
      `(${first % 640}, ${Math.floor(first / 640)}); the page is in ${OUT}`,
  );
}

module.exports = { Script, headlessFrames, pageStats, waitFrames, canvasPixels, assertSameFrame };
