// The game's files that arrive after its first frame, in headless Chromium: with one image
// held back by the server, the page shows its first frame and then runs no frame, however
// the pointer moves, until that image has arrived; then the frame that draws it equals the
// headless game's.
'use strict';
const assert = require('assert');
const { test } = require('node:test');

const { Script, headlessFrames, pageStats, canvasPixels, assertSameFrame } = require('./frames');
const layout = require('./screen-layout');
const { serve, launch, siteFolder } = require('./site');

const CLOCK = 1234567;
// The main menu's entry under the pointer, which the first frame does not draw.
const HELD = 'gfx/singleplayer_a.png';
const SINGLE_PLAYER = layout.entry(layout.kSinglePlayerTop);
const SETTLE = 3;

// Resolves once the page's display has offered n more animation frames, each a chance for
// the page to run a game frame.
const offers = (page, n) =>
  page.evaluate((count) => new Promise((resolve) => {
    const next = () => (count-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), n);

test('chromium: no frame runs before the images it may draw have arrived', async (t) => {
  const script = new Script();
  script.add('-', true, ...SINGLE_PLAYER, 1 + SETTLE);
  script.checkpoint();
  const [expected] = headlessFrames(script, CLOCK);

  const site = await serve(siteFolder(), { hold: [HELD] });
  const browser = await launch('chromium');
  t.after(async () => {
    await browser.close();
    await site.close();
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${site.url}index.html?clock=${CLOCK}`);
  // Everything else has arrived; the held image has been asked for.
  await page.waitForFunction(() => self.broadside && self.broadside.filesMissing === 1);
  assert.ok(site.asked.includes(HELD), 'the page asked for the held image');
  const first = await canvasPixels(page);

  await page.mouse.move(...SINGLE_PLAYER);
  await page.waitForFunction(([x, y]) => self.broadside.input.valid && self.broadside.input.x === x &&
    self.broadside.input.y === y, {}, SINGLE_PLAYER);
  await offers(page, 20);
  let stats = await pageStats(page);
  assert.strictEqual(stats.frames, 1, 'only the first frame ran while the image was missing');
  assert.strictEqual(stats.painted, 1);
  assert.ok(first.equals(await canvasPixels(page)), 'the canvas still shows the first frame');

  site.release();
  // The frames the move brings run, until the game rests with the pointer over the entry.
  await page.waitForFunction(() => self.broadside.frames >= 2 && self.broadside.resting);
  stats = await pageStats(page);
  assert.strictEqual(stats.filesMissing, 0);
  await assertSameFrame(page, 'held-image', await canvasPixels(page), expected);
  assert.deepStrictEqual(errors, []);
});
