// Prints the web version's figures: what a visitor downloads (gzip), the frame rate and the
// time per frame in headless Chromium, and the time from page load to the first frame.
// Measures only; never fails on a figure.
//
//   node web/bench/figures.js        (BROADSIDE_WEB_SITE: the built page, default build-web/site)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, siteFolder } = require('../e2e/site');

const SIZE_TARGET_KB = 360;
const LOADS = 5;
const SECONDS = 5;

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const kb = (bytes) => (bytes / 1024).toFixed(1);

function sizes(folder) {
  const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(folder, file)), { level: 9 }).length;
  const raw = (file) => fs.statSync(path.join(folder, file)).size;
  const program = ['broadside.wasm', 'broadside.js'];
  const page = fs
    .readdirSync(folder, { recursive: true })
    .filter((f) => !program.includes(f) && fs.statSync(path.join(folder, f)).isFile());
  const programGz = program.reduce((s, f) => s + gz(f), 0);
  console.log(
    `download: broadside.wasm ${kb(raw('broadside.wasm'))} KB (gzip ${kb(gz('broadside.wasm'))} KB), ` +
      `broadside.js ${kb(raw('broadside.js'))} KB (gzip ${kb(gz('broadside.js'))} KB)`,
  );
  console.log(
    `download: wasm + js gzip ${kb(programGz)} KB = ${(programGz / 1024 / SIZE_TARGET_KB).toFixed(2)} ` +
      `x the ${SIZE_TARGET_KB} KB target; the page's other files add ${kb(page.reduce((s, f) => s + gz(f), 0))} KB gzip`,
  );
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
      `${offered.toFixed(1)} animation frames/s offered; ${perFrame.toFixed(2)} ms of work per frame`,
  );
}

async function main() {
  const folder = siteFolder();
  sizes(folder);
  const site = await serve(folder);
  try {
    // Time to the first frame: a fresh browser profile each load, so nothing is cached.
    const firsts = [];
    const loaded = [];
    const starts = [];
    const pageIn = []; // the page's own HTML received
    const wasmAsked = []; // broadside.wasm requested
    const wasmIn = []; // ... and received
    for (let i = 0; i < LOADS; i++) {
      const browser = await launch();
      const page = await browser.newPage();
      await page.goto(site.url + 'index.html');
      await page.waitForFunction(() => self.broadside && self.broadside.firstFrameMs !== null);
      const s = await page.evaluate(() => self.broadside);
      const t = await page.evaluate(() => {
        const wasm = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/broadside.wasm'));
        return {
          page: performance.getEntriesByType('navigation')[0].responseEnd,
          asked: wasm ? wasm.startTime : NaN,
          wasm: wasm ? wasm.responseEnd : NaN,
        };
      });
      pageIn.push(t.page);
      wasmAsked.push(t.asked);
      wasmIn.push(t.wasm);
      firsts.push(s.firstFrameMs);
      loaded.push(s.loadedMs);
      starts.push(s.startMs);
      await browser.close();
    }
    console.log(
      `first frame: median ${median(firsts).toFixed(0)} ms from the start of the page load ` +
        `(${LOADS} cold loads: ${firsts.map((v) => v.toFixed(0)).join(', ')} ms); of it, ` +
        `median ${median(loaded).toFixed(0)} ms until the program was loaded and compiled, ` +
        `${median(starts).toFixed(0)} ms of start-up (textures decoded)`,
    );
    console.log(
      `first frame, split: the page's HTML in at median ${median(pageIn).toFixed(0)} ms, ` +
        `broadside.wasm asked for at ${median(wasmAsked).toFixed(0)} ms and in at ` +
        `${median(wasmIn).toFixed(0)} ms, compiled and ready at ` +
        `${median(loaded).toFixed(0)} ms, first frame painted at ${median(firsts).toFixed(0)} ms`,
    );

    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(site.url + 'index.html');
    await page.waitForFunction(() => self.broadside && self.broadside.frames > 10);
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
