// What the browser tests share: a static file server for the built page on the loopback
// address, and headless Chromium started the way the tests need it.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves the files of folder at http://127.0.0.1:PORT/ (a free port); resolves to
// { url, close }.
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// Headless Chromium (Debian's, or BROADSIDE_CHROMIUM) with a fresh profile; resolves to
// { context, close }. extraArgs are added to the command line; device sets the context's
// viewport and device emulation (isMobile, hasTouch, deviceScaleFactor); by default a plain
// view in which the page shows the picture at its own size in the top left corner (the
// hint and the help button take the rest), so page and picture coordinates are the same.
async function launch(extraArgs = [], device = { viewport: { width: 720, height: 504 } }) {
  const { chromium } = require('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'broadside-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.BROADSIDE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ...device,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The built page served and opened in a fresh browser with device (see launch), at the
// address's query (such as '?clock=1'), once the game has run a few frames; resolves to
// { page, context, errors (the page's uncaught errors), close }. init, if given, runs in
// the page before its own scripts.
async function openPage(device, query = '', init = null) {
  const site = await serve(siteFolder());
  const browser = await launch([], device);
  if (init) await browser.context.addInitScript(init);
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${site.url}index.html${query}`);
  await page.waitForFunction(() => self.broadside && self.broadside.frames > 5);
  return {
    page,
    context: browser.context,
    errors,
    close: async () => {
      await browser.close();
      await site.close();
    },
  };
}

// The built page's folder: BROADSIDE_WEB_SITE, or build-web/site in the checkout.
function siteFolder() {
  return process.env.BROADSIDE_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');
}

module.exports = { serve, launch, siteFolder, openPage };
