// What the browser tests share: a static file server for the built page on the loopback
// address, and the two browsers the page is tested in, started the way the tests need them:
// Debian's Chromium (over the DevTools protocol) and Debian's Firefox ESR (over WebDriver
// BiDi), both driven headless by puppeteer-core, which downloads no browser of its own.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the files of folder at http://127.0.0.1:PORT/ (a free port), with their times of
// change so that browsers can ask whether a file they hold is still current, as common
// static servers do; resolves to { url, sent (the files sent whole, in order), asked (the
// files asked for, in order), release, close }. options.hold: files (paths within folder)
// whose answers wait until release() is called.
function serve(folder, { hold = [] } = {}) {
  const root = path.resolve(folder);
  const sent = [];
  const asked = [];
  let held = [];
  const holding = new Set(hold);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    asked.push(name.slice(1));
    if (holding.has(name.slice(1))) {
      held.push(() => answer(req, res, name));
      return;
    }
    answer(req, res, name);
  });
  function answer(req, res, name) {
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
      const changed = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (since >= changed.getTime()) {
        res.writeHead(304).end();
        return;
      }
      sent.push(path.relative(root, file));
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Last-Modified': changed.toUTCString(),
      });
      res.end(data);
    });
  }
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sent,
        asked,
        release: () => {
          holding.clear();
          const waiting = held;
          held = [];
          waiting.forEach((go) => go());
        },
        // Open connections are dropped too: the site is gone at once.
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}

// The browsers, by the name the tests give them: where Debian installs each (or the
// BROADSIDE_CHROMIUM, BROADSIDE_FIREFOX override) and how puppeteer-core speaks to it.
const BROWSERS = {
  chromium: {
    browser: 'chrome',
    protocol: 'cdp',
    executablePath: process.env.BROADSIDE_CHROMIUM || '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  },
  // Firefox keeps a page's sound suspended where it finds no sound server: it gets a
  // private PulseAudio server with a null sink.
  firefox: {
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.BROADSIDE_FIREFOX || '/usr/bin/firefox-esr',
    args: [],
    soundServer: true,
  },
};

// Resolves once file exists, looking again whenever its folder changes.
function fileAppears(file) {
  return new Promise((resolve) => {
    const done = () => {
      watcher.close();
      resolve();
    };
    const watcher = fs.watch(path.dirname(file), () => {
      if (fs.existsSync(file)) done();
    });
    if (fs.existsSync(file)) done();
  });
}

// A PulseAudio server of its own in folder, with one null sink and no configuration read
// from the machine; resolves to { address, close } once it listens.
async function startSoundServer(folder) {
  const socket = path.join(folder, 'native');
  const env = { ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder, PULSE_RUNTIME_PATH: folder };
  const server = spawn(
    'pulseaudio',
    ['-n', '--daemonize=no', '--use-pid-file=no', '--exit-idle-time=-1', '--disable-shm=yes',
      '-L', 'module-null-sink', '-L', `module-native-protocol-unix auth-anonymous=1 socket=${socket}`],
    { env, stdio: 'ignore' },
  );
  const ended = new Promise((resolve) => server.once('exit', resolve));
  await Promise.race([fileAppears(socket), ended.then(() => Promise.reject(new Error('pulseaudio ended')))]);
  return {
    address: `unix:${socket}`,
    close: async () => {
      server.kill();
      await ended;
    },
  };
}
const DEFAULT_VIEW = { width: 720, height: 504 };

// A headless browser (name: a key of BROWSERS, default chromium) with a fresh profile;
// resolves to { browser, name, newPage, close }. Options: device, the view newPage() opens
// pages with ({ viewport, isMobile, hasTouch, deviceScaleFactor }; by default a plain view in
// which the page shows the picture at its own size in the top left corner, the hint and the
// help button taking the rest, so page and picture coordinates are the same); args, added
// to the command line; downloads, a folder downloads are saved in; apps, Chromium with its
// DevTools protocol's PWA domain (installApp), which it offers only to a client on its pipe
// that the command line allows what the domain does.
async function launch(name = 'chromium', { device = { viewport: DEFAULT_VIEW }, args = [], downloads, apps } = {}) {
  const puppeteer = require('puppeteer-core');
  const { args: own, soundServer, ...how } = BROWSERS[name];
  if (apps) {
    how.pipe = true;
    args = [...args, '--enable-unsafe-extension-debugging'];
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `broadside-${name}-`));
  const sound = soundServer ? await startSoundServer(profile) : null;
  const browser = await puppeteer.launch({
    ...how,
    ...(sound ? { env: { ...process.env, PULSE_SERVER: sound.address } } : {}),
    headless: true,
    userDataDir: profile,
    args: [...own, ...args],
    defaultViewport: null,
    ...(downloads ? { downloadBehavior: { policy: 'allow', downloadPath: downloads } } : {}),
  });
  const { viewport, ...emulate } = device;
  return {
    browser,
    name,
    newPage: async () => {
      const page = await browser.newPage();
      await page.setViewport({ ...viewport, ...emulate });
      return page;
    },
    close: async () => {
      await browser.close();
      if (sound) await sound.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The built page served and opened in a fresh browser (name and options as for launch) at
// the address's query (options.query, such as '?clock=1'), once the game has run a few
// frames; resolves to { page, site, errors (the page's uncaught errors), close }. An
// uncaught error before then (a part of the page's script missing, say), or the game
// stopping, fails at once.
// options.init, if given, runs in the page before its own scripts.
async function openPage(name, options = {}) {
  const site = await serve(siteFolder());
  const browser = await launch(name, options);
  const page = await browser.newPage();
  if (options.init) await page.evaluateOnNewDocument(options.init);
  const errors = [];
  let failed;
  const failure = new Promise((resolve, reject) => {
    failed = reject;
  });
  failure.catch(() => {});
  page.on('pageerror', (e) => {
    errors.push(e.message);
    failed(new Error(`the page failed: ${e.message}`));
  });
  try {
    await page.goto(`${site.url}index.html${options.query || ''}`);
    await Promise.race([
      failure,
      page.waitForFunction(() => self.broadside &&
        (self.broadside.frames > 5 || self.broadside.resting || self.broadside.error !== null)),
    ]);
    const stopped = await page.evaluate(() => self.broadside.error);
    if (stopped !== null) throw new Error(`the game stopped: ${stopped}`);
  } catch (err) {
    await browser.close();
    await site.close();
    throw err;
  }
  return {
    page,
    site,
    errors,
    close: async () => {
      await browser.close();
      await site.close();
    },
  };
}

// Installs the site open in page as an app (Chromium's DevTools protocol, PWA domain: the
// browser must come from launch with apps) and starts it at url in its own window, as a
// home screen or app menu would, with the window and the page's view set to device (as for
// launch); resolves to the app's page.
async function installApp(page, url, device) {
  const browser = page.browser();
  const { manifest } = await (await page.createCDPSession()).send('Page.getAppManifest');
  const cdp = await browser.target().createCDPSession();
  await cdp.send('PWA.install', { manifestId: manifest.id, installUrlOrBundleUrl: url });
  // As installed from a browser's menu: in a window of its own.
  await cdp.send('PWA.changeAppUserSettings', { manifestId: manifest.id, displayMode: 'standalone' });
  const before = new Set(browser.targets());
  const { targetId } = await cdp.send('PWA.launch', { manifestId: manifest.id, url });
  const target = await browser.waitForTarget((t) => t.type() === 'page' && !before.has(t));
  const { windowId } = await cdp.send('Browser.getWindowForTarget', { targetId });
  const { width, height } = device.viewport;
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { width, height } });
  const app = await target.page();
  const { viewport, ...emulate } = device;
  await app.setViewport({ ...viewport, ...emulate });
  return app;
}

// The built page's folder: BROADSIDE_WEB_SITE, or build-web/site in the checkout.
function siteFolder() {
  return process.env.BROADSIDE_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');
}

// Resolves after ms of the clock: only for checking that nothing happens in a while.
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

module.exports = {
  serve,
  launch,
  installApp,
  siteFolder,
  openPage,
  pause,
  fileAppears,
  BROWSERS: Object.keys(BROWSERS),
};
