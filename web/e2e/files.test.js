// What arrives after the game's first frame, in headless Chromium: with one file held back by
// the server (an image, or the clips' decoder), the page shows its first frame and then runs
// no frame, whatever the pointer and the mouse do, until that file has arrived; then the
// frames it holds up run, equal to the headless game's, with the clip they start.
'use strict';
const assert = require('assert');
const { test } = require('node:test');

const { Script, headlessFrames, pageStats, canvasPixels, assertSameFrame } = require('./frames');
const layout = require('./screen-layout');
const { serve, launch, siteFolder } = require('./site');

const CLOCK = 1234567;
const SINGLE_PLAYER = layout.entry(layout.kSinglePlayerTop);
const SETTLE = 3;

// Resolves once the page's display has offered n more animation frames, each a chance for
// the page to run a game frame.
const offers = (page, n) =>
  page.evaluate((count) => new Promise((resolve) => {
    const next = () => (count-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), n);

const HELD = [
  // The main menu's entry under the pointer, which the first frame does not draw: the
  // pointer moves onto it.
  { file: 'gfx/singleplayer_a.png', click: false },
  // The clips' decoder: Single Player is clicked, which starts a game and its clip.
  { file: 'decoder.wasm', click: true },
];

for (const { file, click } of HELD) {
  test(`chromium: no frame runs before ${file} has arrived`, async (t) => {
    const script = new Script();
    script.add('-', true, ...SINGLE_PLAYER);
    if (click) script.add('A', true, ...SINGLE_PLAYER);
    script.add('-', true, ...SINGLE_PLAYER, SETTLE);
    script.checkpoint();
    const [expected] = headlessFrames(script, CLOCK);

    const site = await serve(siteFolder(), { hold: [file] });
    const browser = await launch('chromium');
    t.after(async () => {
      await browser.close();
      await site.close();
    });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`${site.url}index.html?clock=${CLOCK}`);
    // Everything else has arrived; the held file has been asked for.
    await page.waitForFunction(() => self.broadside && self.broadside.filesMissing === 1);
    assert.ok(site.asked.includes(file), 'the page asked for the held file');
    const first = await canvasPixels(page);

    await page.mouse.move(...SINGLE_PLAYER);
    await page.waitForFunction(([x, y]) => self.broadside.input.valid && self.broadside.input.x === x &&
      self.broadside.input.y === y, {}, SINGLE_PLAYER);
    if (click) await page.mouse.click(...SINGLE_PLAYER);
    await offers(page, 20);
    let stats = await pageStats(page);
    assert.strictEqual(stats.frames, 1, 'only the first frame ran while the file was missing');
    assert.strictEqual(stats.painted, 1);
    assert.ok(first.equals(await canvasPixels(page)), 'the canvas still shows the first frame');

    site.release();
    // The frames the move (and the click) bring run.
    await page.waitForFunction((n) => self.broadside.frames >= n || self.broadside.resting, {},
      script.frames);
    stats = await pageStats(page);
    assert.strictEqual(stats.filesMissing, 0);
    assert.strictEqual(stats.error, null);
    await assertSameFrame(page, `held-${file.replace(/\W/g, '-')}`, await canvasPixels(page), expected);
    // The new game's clip is heard (the click let the sound start).
    if (click) await page.waitForFunction(() => self.broadside.audio.peak > 0, { timeout: 10000 });
    assert.deepStrictEqual(errors, []);
  });
}
