// The page as an installed app: Chromium finds nothing that keeps it from being installed,
// installs it and starts it in a window of its own, on a phone, where it shows the game;
// and once visited it plays with the site gone, in Chromium and Firefox: the page is loaded,
// its server shut down, the page reloaded, and a game played to its first shot, whose frame
// must equal the headless backend's.
'use strict';
const assert = require('assert');
const { test } = require('node:test');

const { Script, headlessFrames, waitFrames, canvasPixels, assertSameFrame } = require('./frames');
const layout = require('./screen-layout');
const { openPage, installApp, BROWSERS } = require('./site');

const CLOCK = 2468;
const SETTLE = 3;
const SETTLE_AFTER_SHOT = 60; // more than the computer's 52-frame turn
const { cell } = layout;

// Resolves once the site's service worker controls the page, every file of its version kept.
const keptForOffline = (page) =>
  page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, {
    timeout: 30000,
  });

test('chromium: the page is installable', async (t) => {
  const { page, errors, close } = await openPage('chromium');
  t.after(close);
  await keptForOffline(page);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);
  const { errors: manifestErrors } = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(manifestErrors, []);
  assert.deepStrictEqual(errors, []);
});

test('chromium: installed, the page starts as an app in a window of its own and shows the game', async (t) => {
  const { page, site, close } = await openPage('chromium', { apps: true });
  t.after(close);
  await keptForOffline(page);
  const phone = { viewport: { width: 412, height: 915 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
  const app = await installApp(page, `${site.url}?clock=${CLOCK}`, phone);
  const errors = [];
  app.on('pageerror', (e) => errors.push(e.message));
  await app.waitForFunction(() => self.broadside && (self.broadside.frames > 5 || self.broadside.resting),
    { timeout: 30000 });
  assert.ok(await app.evaluate(() => matchMedia('(display-mode: standalone)').matches), 'standalone display mode');
  // Before any input the main menu shows the pointer in the middle.
  await waitFrames(app, SETTLE);
  const script = new Script();
  script.add('-', true, 320, 240, SETTLE);
  script.checkpoint();
  const [expected] = headlessFrames(script, CLOCK);
  await assertSameFrame(app, 'installed-menu', await canvasPixels(app), expected);
  assert.deepStrictEqual(errors, []);
});

for (const browser of BROWSERS) {
  test(`${browser}: once visited, the page plays with its site gone`, async (t) => {
    const { page, site, errors, close } = await openPage(browser, { query: `?clock=${CLOCK}` });
    t.after(close);
    await keptForOffline(page);
    await site.close();
    await page.reload();
    await page.waitForFunction(() => self.broadside && (self.broadside.frames > 5 || self.broadside.resting),
      { timeout: 30000 });

    // Single Player, the fleet down the left column, one shot.
    const script = new Script();
    const fleet = [0, 2, 4, 6, 8].map((y) => cell(layout.kHumanGridLeft, 0, y));
    const shot = cell(layout.kComputerGridLeft, 4, 4);
    for (const at of [layout.entry(layout.kSinglePlayerTop), ...fleet, shot]) {
      const settle = at === shot ? SETTLE_AFTER_SHOT : SETTLE;
      await page.mouse.click(...at);
      await waitFrames(page, settle);
      script.add('-', true, ...at);
      script.add('A', true, ...at);
      script.add('-', true, ...at, settle);
    }
    script.checkpoint();
    const [expected] = headlessFrames(script, CLOCK);
    await assertSameFrame(page, `${browser}-offline-shot`, await canvasPixels(page), expected);
    assert.deepStrictEqual(errors, []);
  });
}
