// Prints the web version's figures, each with the machine's load average: what a first
// visit downloads (gzip) before the first frame and in all, the time from the page load to
// the first frame, cold and on a second visit without a network, and the frame rate and time
// per frame in headless Chromium. Measures only; never fails on a figure.
//
//   node web/bench/figures.js        (BROADSIDE_WEB_SITE: the built page, default build-web/site)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, siteFolder } = require('../e2e/site');

// The goals the figures are set against.
const TARGET = { firstBytesKb: 120, firstFrameMs: 250, wholeKb: 351, offlineFrameMs: 150 };
const LOADS = 5;
const SECONDS = 5;

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const kb = (bytes) => (bytes / 1024).toFixed(1);
const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// A file of the site's gzip size, as a server compressing it would send it.
function gzipSizes(folder) {
  const cache = new Map();
  return (file) => {
    if (!cache.has(file)) {
      cache.set(file, zlib.gzipSync(fs.readFileSync(path.join(folder, file)), { level: 9 }).length);
    }
    return cache.get(file);
  };
}

// The site's file an address names ('' is the page itself).
const fileOf = (site, url) => {
  const name = decodeURIComponent(new URL(url).pathname).slice(new URL(site.url).pathname.length);
  return name === '' ? 'index.html' : name;
};

// The steps from the start of the page's navigation to its first frame, as the page and the
// browser saw them (ms; null where a step did not happen or the browser did not say).
const STEPS = [
  ['worker', 'service worker started'],
  ['page', 'page arrived'],
  ['asked', 'program asked for'],
  ['program', 'program arrived'],
  ['scripts', 'scripts arrived'],
  ['compiled', 'program compiled'],
  ['ready', 'instance ready'],
  ['started', 'start-up done'],
  ['first', 'first frame painted'],
];
function timeline(page) {
  return page.evaluate(() => {
    const stats = self.broadside;
    const first = stats.firstFrameMs;
    const nav = performance.getEntriesByType('navigation')[0];
    const before = performance.getEntriesByType('resource').filter((e) => e.responseEnd <= first);
    const named = (re) => before.find((e) => re.test(new URL(e.name).pathname));
    const program = named(/broadside\.wasm$/);
    const scripts = before.filter((e) => e.initiatorType === 'script');
    const at = (v) => (typeof v === 'number' && v > 0 ? v : null);
    return {
      worker: nav ? at(nav.workerStart) : null,
      page: nav ? at(nav.responseEnd) : null,
      asked: program ? at(program.startTime) : null,
      program: program ? at(program.responseEnd) : null,
      scripts: scripts.length ? Math.max(...scripts.map((e) => e.responseEnd)) : null,
      compiled: at(stats.compiledMs),
      ready: at(stats.loadedMs),
      started: at(stats.loadedMs + stats.startMs),
      first: at(first),
    };
  });
}

// One visit with a fresh profile: the page loaded, its first frame, then its service worker
// ready. Resolves to the gzip bytes of the files that had arrived before the first frame,
// those the server sent in all, and the times of the first frame (cold) and, with the
// server shut down, of the reloaded page's first frame, each with the steps to it.
async function visit(folder, gz) {
  const site = await serve(folder);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(site.url + 'index.html');
    await page.waitForFunction(() => self.broadside && self.broadside.firstFrameMs !== null);
    const before = await page.evaluate(() => {
      const first = self.broadside.firstFrameMs;
      return [
        ...performance.getEntriesByType('navigation'),
        ...performance.getEntriesByType('resource'),
      ].filter((e) => e.responseEnd <= first).map((e) => e.name);
    });
    const firstFrameMs = await page.evaluate(() => self.broadside.firstFrameMs);
    const cold = await timeline(page);
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, {
      timeout: 60000,
    });
    const sent = site.sent.map((f) => gz(f));
    await site.close();
    await page.reload();
    await page.waitForFunction(() => self.broadside && self.broadside.firstFrameMs !== null);
    const offlineFrameMs = await page.evaluate(() => self.broadside.firstFrameMs);
    const offline = await timeline(page);
    return {
      firstBytes: before.reduce((sum, url) => sum + gz(fileOf(site, url)), 0),
      firstFiles: before.map((url) => fileOf(site, url)),
      sentFiles: [...site.sent],
      wholeBytes: sent.reduce((a, b) => a + b, 0),
      firstFrameMs,
      offlineFrameMs,
      cold,
      offline,
    };
  } finally {
    await browser.close();
    await site.close();
  }
}

// Where the time to the first frame goes: each step's median time from the navigation's
// start and, in brackets, the median of its time after the step before it.
function steps(label, timelines) {
  const parts = [];
  let last = null;
  for (const [key, name] of STEPS) {
    const times = timelines.map((t) => t[key]).filter((v) => v !== null);
    if (times.length === 0) continue;
    const since = last === null ? [] : timelines.filter((t) => t[key] !== null && t[last] !== null)
      .map((t) => t[key] - t[last]);
    const step = since.length ? median(since) : null;
    parts.push(`${name} ${median(times).toFixed(0)}` + (step === null ? '' : ` (${step < 0 ? '' : '+'}${step.toFixed(0)})`));
    last = key;
  }
  console.log(`  ${label}, ms from the navigation's start (medians): ${parts.join(', ')}`);
}

// The program and the page's script (the page's scripts and the program's loader in one).
function sizes(folder, gz) {
  const raw = (file) => fs.statSync(path.join(folder, file)).size;
  const present = ['broadside.wasm', 'page-bundle.js'].filter((f) => fs.existsSync(path.join(folder, f)));
  console.log(`files: ${present.map((f) => `${f} ${kb(raw(f))} KB (gzip ${kb(gz(f))} KB)`).join(', ')}`);
}

// Frames run per second over SECONDS, against the animation frames the browser offered in
// the same time (the display's rate, the most the page could run).
async function frameRate(page, label, path) {
  const sample = () =>
    page.evaluate(() => new Promise((resolve) => requestAnimationFrame((t) =>
      resolve({ t, frames: self.broadside.frames, work: self.broadside.workMs }))));
  const offers = page.evaluate((seconds) => new Promise((resolve) => {
    let n = 0;
    const start = performance.now();
    const count = (t) => {
      if (t - start >= seconds * 1000) resolve((n * 1000) / (t - start));
      else {
        n++;
        requestAnimationFrame(count);
      }
    };
    requestAnimationFrame(count);
  }), SECONDS);
  // The pointer keeps moving along path, so every frame is drawn anew.
  let moving = true;
  const mover = (async () => {
    for (let i = 0; moving; i++) {
      await page.mouse.move(...path[i % path.length]);
      await new Promise((r) => setTimeout(r, 15));
    }
  })();
  const a = await sample();
  const offered = await offers;
  const b = await sample();
  moving = false;
  await mover;
  const fps = ((b.frames - a.frames) * 1000) / (b.t - a.t);
  const perFrame = (b.work - a.work) / Math.max(1, b.frames - a.frames);
  console.log(
    `frame rate (${label}): ${fps.toFixed(1)} frames/s, ${(fps / offered).toFixed(3)} x the ` +
      `${offered.toFixed(1)} animation frames/s offered; ${perFrame.toFixed(2)} ms of work per frame ` +
      `(load average ${load()})`,
  );
}

async function main() {
  const folder = siteFolder();
  const gz = gzipSizes(folder);
  sizes(folder, gz);
  const visits = [];
  for (let i = 0; i < LOADS; i++) visits.push(await visit(folder, gz));
  // Each figure as the median of the visits, against its target.
  const figure = (label, values, unit, target, digits) => {
    const m = median(values);
    console.log(
      `${label}: median ${m.toFixed(digits)} ${unit}, target <= ${target} ${unit} ${m <= target ? 'met' : 'not met'} ` +
        `(${LOADS} visits: ${values.map((v) => v.toFixed(digits)).join(', ')} ${unit}; load average ${load()})`,
    );
  };
  const inKb = (key) => visits.map((v) => v[key] / 1024);
  figure('bytes before the first frame (gzip)', inKb('firstBytes'), 'KB', TARGET.firstBytesKb, 1);
  console.log(`  in before the first frame: ${visits[0].firstFiles.join(', ')}`);
  console.log(`  sent in the first visit: ${visits[0].sentFiles.join(', ')}`);
  figure('page load to first frame, cold', visits.map((v) => v.firstFrameMs), 'ms', TARGET.firstFrameMs, 0);
  steps('cold', visits.map((v) => v.cold));
  figure('whole download of a first visit (gzip)', inKb('wholeBytes'), 'KB', TARGET.wholeKb, 1);
  figure('second visit to first frame, offline', visits.map((v) => v.offlineFrameMs), 'ms', TARGET.offlineFrameMs, 0);
  steps('offline', visits.map((v) => v.offline));

  const site = await serve(folder);
  try {
    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(site.url + 'index.html');
    await page.waitForFunction(() => self.broadside && (self.broadside.frames > 10 || self.broadside.resting));
    // The pointer still: the game is quiet and the page asks for no animation frame.
    const still = await page.evaluate(() => self.broadside.frames);
    await new Promise((resolve) => setTimeout(resolve, SECONDS * 1000));
    const ran = (await page.evaluate(() => self.broadside.frames)) - still;
    console.log(`main menu, pointer still: ${(ran / SECONDS).toFixed(1)} game frames run per second`);
    const across = (y) => Array.from({ length: 40 }, (_, i) => [40 + 7 * i, y + (i % 5)]);
    await frameRate(page, 'main menu, pointer moving', across(150));
    await page.mouse.click(320, 150);
    // A ship's preview follows the pointer over the grid.
    await frameRate(page, 'placing ships, pointer moving', across(200));
    await browser.close();
  } finally {
    await site.close();
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
