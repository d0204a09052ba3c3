// Screenshots of the page installed as an app on a phone: headless Chromium installs the
// built site from the local test server and starts it in a window of its own (its DevTools
// protocol's PWA domain, as a home screen would), in a phone's size with touch and mobile
// emulation, upright and sideways; in each, a screenshot of the main menu and one of a
// battle (Single Player tapped, the fleet placed by taps down the left column, one shot
// fired). Prints whether the app runs in standalone display mode and the size of its view.
// A tool, not a test (app.test.js checks the installed app's first frame).
//
//   node web/e2e/phone-app.js [FOLDER]   (default build-web/phone-app; BROADSIDE_WEB_SITE:
//                                         the built page, default build-web/site)
'use strict';
const fs = require('fs');
const path = require('path');

const { waitFrames } = require('./frames');
const layout = require('./screen-layout');
const { openPage, installApp } = require('./site');

const CLOCK = 2468;
const SETTLE = 3;
const SETTLE_AFTER_SHOT = 60; // more than the computer's 52-frame turn

// A phone of a common size, in CSS pixels.
const PHONE = { isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const HELD = {
  upright: { viewport: { width: 412, height: 915 }, ...PHONE },
  sideways: { viewport: { width: 915, height: 412 }, ...PHONE },
};

// A tap at a point of the 640x480 picture, wherever the page shows it.
async function tap(app, [x, y]) {
  const rect = await app.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  const at = { x: rect.left + ((x + 0.5) * rect.width) / 640, y: rect.top + ((y + 0.5) * rect.height) / 480 };
  const cdp = await app.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function main() {
  const out = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'phone-app'));
  fs.mkdirSync(out, { recursive: true });
  const { page, site, close } = await openPage('chromium', { apps: true });
  try {
    // Installed once the service worker has kept the site, as a browser offers it.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, {
      timeout: 60000,
    });
    for (const [held, device] of Object.entries(HELD)) {
      const app = await installApp(page, `${site.url}?clock=${CLOCK}`, device);
      await app.waitForFunction(() => self.broadside && (self.broadside.frames > 5 || self.broadside.resting), {
        timeout: 30000,
      });
      const view = await app.evaluate(() => ({
        standalone: matchMedia('(display-mode: standalone)').matches,
        width: innerWidth,
        height: innerHeight,
      }));
      console.log(`${held}: display-mode standalone ${view.standalone}, view ${view.width}x${view.height}`);
      const menu = path.join(out, `app-${held}-menu.png`);
      await app.screenshot({ path: menu });

      const player = (y) => layout.cell(layout.kHumanGridLeft, 0, y);
      for (const at of [layout.entry(layout.kSinglePlayerTop), ...[0, 2, 4, 6, 8].map(player)]) {
        await tap(app, at);
        await waitFrames(app, SETTLE);
      }
      await tap(app, layout.cell(layout.kComputerGridLeft, 4, 4));
      await waitFrames(app, SETTLE_AFTER_SHOT);
      const battle = path.join(out, `app-${held}-battle.png`);
      await app.screenshot({ path: battle });
      console.log(`  ${menu}\n  ${battle}`);
      await app.close();
    }
  } finally {
    await close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
