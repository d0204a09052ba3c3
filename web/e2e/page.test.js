// What the page puts around the picture, in headless Chromium: the layout on phones,
// tablets and desktops, the help, the favicon, where the pointer starts, and a controller.
// Where the game is driven, the canvas must equal the headless backend's frame for the same
// input, pixel for pixel.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { test } = require('node:test');

const { Script, headlessFrames, pageStats, waitFrames, canvasPixels, assertSameFrame } = require('./frames');
const layout = require('./screen-layout');
const { openPage } = require('./site');

const CLOCK = 424242;
const SETTLE = 3;
// BROADSIDE_E2E_SHOTS: a folder for screenshots of each layout and of the help, to look at.
const SHOTS = process.env.BROADSIDE_E2E_SHOTS;

const shot = async (page, name) => {
  if (SHOTS) {
    fs.mkdirSync(SHOTS, { recursive: true });
    await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
  }
};

// The page's parts as laid out: the view, the canvas, the hint and the buttons shown.
const measure = (page) =>
  page.evaluate(() => {
    const box = (e) => e.getBoundingClientRect().toJSON();
    const hint = document.getElementById('hint');
    const canvas = document.getElementById('screen');
    const r = box(canvas);
    const middle = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return {
      view: { width: innerWidth, height: innerHeight },
      scroll: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      canvas: r,
      canvasOnTop: middle === canvas,
      hint: {
        ...box(hint),
        text: hint.textContent,
        live: hint.getAttribute('aria-live'),
        fits: hint.scrollWidth <= hint.clientWidth && hint.scrollHeight <= hint.clientHeight,
      },
      buttons: [...document.querySelectorAll('.pad-button')]
        .filter((b) => getComputedStyle(b).display !== 'none')
        .map((b) => ({ label: b.textContent, ...box(b) })),
      licence: { shown: !document.getElementById('licence').hidden, ...box(document.getElementById('licence')) },
    };
  });

const MENU_MESSAGE = 'Choose Single Player to start \u00b7 F1 shows the help';
// Waits until the line under the picture tells text; its measures then.
const told = async (page, text) => {
  await page.waitForFunction((t) => document.getElementById('hint').textContent === t, {}, text);
  return (await measure(page)).hint;
};

const within = (r, view) => r.left >= 0 && r.top >= 0 && r.right <= view.width && r.bottom <= view.height;
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

test('the whole picture shows on phones upright and sideways, tablets and desktops', async () => {
  const devices = [
    { name: 'phone-upright', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { name: 'phone-sideways', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { name: 'tablet', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { name: 'desktop', viewport: { width: 1920, height: 1080 } },
  ];
  for (const { name, ...device } of devices) {
    const { page, errors, close } = await openPage('chromium', { device, query: `?clock=${CLOCK}` });
    try {
      const m = await measure(page);
      const { width, height } = device.viewport;
      // The viewport meta keeps the page at the device's width: nothing wider, no scrolling.
      assert.deepStrictEqual(m.view, { width, height }, `${name}: the layout viewport`);
      assert.ok(m.scroll.width <= width && m.scroll.height <= height, `${name}: no scrolling`);
      assert.ok(within(m.canvas, m.view) && m.canvasOnTop, `${name}: the whole canvas visible`);
      assert.ok(Math.abs(m.canvas.width * 3 - m.canvas.height * 4) <= 4, `${name}: its shape kept`);
      // Large: at least nine tenths of the largest 4:3 rectangle the view could hold.
      const largest = Math.min(width, (height * 4) / 3);
      assert.ok(m.canvas.width >= 0.9 * largest, `${name}: ${m.canvas.width} px wide of ${largest}`);
      assert.ok(within(m.hint, m.view) && Math.abs(m.hint.top - m.canvas.bottom) < 1, `${name}: hint under`);
      assert.ok(m.hint.fits, `${name}: the game's message fits its place`);
      const labels = m.buttons.map((b) => b.label.trim().charAt(0));
      assert.deepStrictEqual(labels, device.hasTouch ? ['?', '\u2913', '\u2302', '2', '1'] : ['?', '\u2913'], `${name}: buttons`);
      for (const b of m.buttons) {
        assert.ok(within(b, m.view) && !overlap(b, m.canvas) && !overlap(b, m.hint), `${name}: ${b.label}`);
        assert.ok(b.width >= 44 && b.height >= 44, `${name}: ${b.label} is large enough for a finger`);
      }
      // The licence line shows where it covers nothing (on a desktop there is room for it).
      if (m.licence.shown) {
        const covered = [m.canvas, m.hint, ...m.buttons].some((r) => overlap(r, m.licence));
        assert.ok(within(m.licence, m.view) && !covered, `${name}: the licence line covers nothing`);
      }
      if (name === 'desktop') assert.ok(m.licence.shown, 'desktop: the licence line shows');
      assert.strictEqual(m.hint.text, MENU_MESSAGE, `${name}: the game's message`);
      assert.strictEqual(m.hint.live, 'polite', `${name}: a live region`);
      await shot(page, name);

      // The help fits the view too, and its close button is in reach.
      await page.waitForFunction(() => document.querySelector('#help-text h2') !== null);
      if (device.hasTouch) await page.tap('#help-button');
      else await page.click('#help-button');
      // On a touch screen the help starts with touch.
      const first = await page.evaluate(() => document.querySelector('#help h2').textContent);
      assert.strictEqual(first, device.hasTouch ? 'Touch' : 'How a game goes', `${name}: the help's first section`);
      const helpBox = await page.evaluate(() => {
        const card = document.querySelector('#help .card').getBoundingClientRect().toJSON();
        const close = document.getElementById('help-close').getBoundingClientRect().toJSON();
        return { card, close, scrollWidth: document.documentElement.scrollWidth };
      });
      assert.ok(helpBox.card.left >= 0 && helpBox.card.right <= width, `${name}: help card width`);
      assert.ok(within(helpBox.close, m.view), `${name}: help close button`);
      assert.ok(helpBox.scrollWidth <= width, `${name}: no sideways scrolling with the help`);
      await shot(page, `${name}-help`);
      assert.deepStrictEqual(errors, []);
    } finally {
      await close();
    }
  }
});

test('the help shows over the picture and the game gets no presses while it shows', async (t) => {
  const { page, errors, close } = await openPage('chromium', { query: `?clock=${CLOCK}` });
  t.after(close);
  const helpShown = () => page.evaluate(() => !document.getElementById('help').hidden);
  const script = new Script();
  const shots = [];
  const checkpoint = async (frames = SETTLE) => {
    await waitFrames(page, frames);
    script.checkpoint();
    shots.push(await canvasPixels(page));
  };

  // Before any input the main menu shows the pointer in the middle, as on the desktop.
  script.add('-', true, 320, 240, SETTLE);
  await checkpoint();

  await page.mouse.click(320, 150); // Single Player
  script.add('-', true, 320, 150);
  script.add('A', true, 320, 150);
  script.add('-', true, 320, 150, SETTLE);
  await checkpoint();

  // Opened by F1: nothing reaches the game, not keys, not the mouse.
  await page.keyboard.press('F1');
  assert.ok(await helpShown());
  await page.waitForFunction(() => document.querySelector('#help-text h2') !== null);
  const text = await page.evaluate(() => document.getElementById('help').innerText);
  for (const words of [/five ships/, /left grid/, /right button/, /\bR\b/, /grid on the right/, /lights above each grid/,
    /Mouse/, /Keyboard/, /Controller/, /Touch/, /Esc/, /\b2\b/, /\b1\b/]) {
    assert.match(text, words);
  }
  for (const key of ['Space', 'KeyR', 'Digit2', 'Digit1', 'Home', 'ArrowDown']) await page.keyboard.press(key);
  await page.mouse.move(48, 136); // over the player's first cell, under the help
  await page.mouse.click(48, 136);
  await page.mouse.click(48, 136, { button: 'right' });
  // Esc closes it and is no HOME for the game.
  await page.keyboard.press('Escape');
  assert.strictEqual(await helpShown(), false);
  script.add('-', true, 320, 150, SETTLE);
  await checkpoint();

  // The "?" button and the close button; F1 twice.
  await page.click('#help-button');
  assert.ok(await helpShown());
  await page.click('#help-close');
  assert.strictEqual(await helpShown(), false);
  await page.keyboard.press('F1');
  await page.keyboard.press('F1');
  assert.strictEqual(await helpShown(), false);
  await waitFrames(page, SETTLE);
  assert.strictEqual((await pageStats(page)).input.held, 0, 'nothing held');

  // Closed, the game has the mouse again: the carrier's preview on the first cell.
  await page.mouse.move(48, 136);
  script.add('-', true, 48, 136, SETTLE);
  await checkpoint();

  const expected = headlessFrames(script, CLOCK);
  const names = ['pointer-start', 'single-player', 'help-closed', 'mouse-again'];
  for (let i = 0; i < names.length; i++) await assertSameFrame(page, names[i], shots[i], expected[i]);
  assert.deepStrictEqual(errors, []);
});

test('the favicon is the generated icon', async (t) => {
  const { page, close } = await openPage('chromium');
  t.after(close);
  const icons = await page.evaluate(async () => {
    const out = [];
    for (const link of document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')) {
      const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
      out.push({ sizes: link.sizes.value, data: btoa(String.fromCharCode(...bytes)) });
    }
    return out;
  });
  assert.ok(icons.length >= 2);
  const repo = path.join(__dirname, '..', '..', 'data', 'icons');
  const want = new Map(
    ['48x48', '192x192'].map((s) => [s, fs.readFileSync(path.join(repo, `broadside-${s.split('x')[0]}.png`))]),
  );
  for (const icon of icons) {
    const data = Buffer.from(icon.data, 'base64');
    const match = icon.sizes ? want.get(icon.sizes) : want.get('192x192');
    assert.ok(match && data.equals(match), `icon ${icon.sizes || '(touch)'} is the generated one`);
  }
});

// A controller the page sees through navigator.getGamepads: the test sets its buttons and
// stick; the stick rests again once the pointer has reached the test's mark, so it stops at
// an exact place whatever the frame timing.
function fakePad() {
  const pad = { connected: true, mapping: 'standard', index: 0, id: 'test pad', axes: [0, 0, 0, 0], buttons: [] };
  for (let i = 0; i < 17; i++) pad.buttons.push({ pressed: false, touched: false, value: 0 });
  self.testPad = { pad, until: null };
  navigator.getGamepads = () => {
    const mark = self.testPad.until;
    if (mark && self.broadside && mark(self.broadside.input)) {
      pad.axes = [0, 0, 0, 0];
      self.testPad.until = null;
    }
    return [pad, null, null, null];
  };
}

test('a controller plays with the desktop mapping, frame for frame', async (t) => {
  const { page, errors, close } = await openPage('chromium', { query: `?clock=${CLOCK}`, init: fakePad });
  t.after(close);

  const script = new Script();
  const shots = [];
  const stick = async (axes, mark) => {
    await page.evaluate(
      ([a, m]) => {
        self.testPad.pad.axes = [...a, 0, 0];
        self.testPad.until = new Function('p', `return ${m};`);
      },
      [axes, mark],
    );
    await page.waitForFunction(() => self.testPad.until === null, { timeout: 30000 });
  };
  const button = async (index, down) => {
    await page.evaluate(([i, d]) => {
      self.testPad.pad.buttons[i] = { pressed: d, touched: d, value: d ? 1 : 0 };
    }, [index, down]);
    await waitFrames(page, 2);
  };
  const press = (index) => () => button(index, true).then(() => button(index, false));
  const [firstX, firstY] = layout.cell(layout.kHumanGridLeft, 0, 0);
  const onCellMiddle = (p) =>
    (p.x - firstX) % layout.kCellPitch === 0 && (p.y - firstY) % layout.kCellPitch === 0 && p.x < 320;
  const [entryX] = layout.entry(layout.kSinglePlayerTop);
  const single = [layout.kSinglePlayerTop, layout.kSinglePlayerTop + layout.kEntryHeight];
  const STEPS = [
    // On a menu a tilt is one step: from the middle up onto Single Player, which lights up.
    { name: 'stick-flick-up', run: () => stick([0, -1], 'p.y < 240'), check: (p) => p.x === entryX && p.y >= single[0] && p.y <= single[1] },
    { name: 'south', run: press(0), press: 'A' },
    // On the grid the stick roams, 10 pixels a frame at full tilt.
    { name: 'stick-left', run: () => stick([-1, 0], 'p.x <= 200'), check: (p) => p.x === 200 },
    // The d-pad steps onto a cell's middle: the carrier's preview, turned by east.
    { name: 'dpad-down', run: press(13), check: onCellMiddle },
    { name: 'east', run: press(1), press: 'B' },
    { name: 'start', run: press(9), press: 'HOME' },
    { name: 'west', run: press(2), press: '1' },
    { name: 'north', run: press(3), press: '2' },
  ];
  for (const step of STEPS) {
    await step.run();
    await waitFrames(page, SETTLE);
    const { input } = await pageStats(page);
    assert.ok(input.valid, `${step.name}: the pointer is on the picture`);
    if (step.check) assert.ok(step.check(input), `${step.name}: the pointer at ${input.x}, ${input.y}`);
    if (step.press) script.add(step.press, true, input.x, input.y);
    script.add('-', true, input.x, input.y, SETTLE);
    script.checkpoint();
    shots.push(await canvasPixels(page));
  }

  const expected = headlessFrames(script, CLOCK);
  for (let i = 0; i < STEPS.length; i++) await assertSameFrame(page, STEPS[i].name, shots[i], expected[i]);
  assert.deepStrictEqual(errors, []);
});

// What the game tells is read out by screen readers: the line under the picture is a polite
// live region that follows the game, and fits its place on a desktop and on a phone upright.
test('the live region follows the game, on a desktop and on a phone upright', async () => {
  const PLACE = 'Place your carrier (5 cells, across) on the left grid \u00b7 right button, R or a long touch turns it';
  const NOFIT = 'Your carrier does not fit here across \u00b7 point elsewhere, or turn it: right button, R or a long touch';
  const MENU = 'Menu: back to the main menu, exit, or sound \u00b7 Esc goes back to the game';
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  for (const [name, device] of [['desktop', undefined], ['phone-upright', phone]]) {
    const { page, errors, close } = await openPage('chromium', { device, query: `?clock=${CLOCK}` });
    try {
      // Picture point (x, y) on the page.
      const at = async (x, y) => {
        const r = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
        return { x: r.left + (x * r.width) / 640, y: r.top + (y * r.height) / 480 };
      };
      assert.strictEqual((await told(page, MENU_MESSAGE)).live, 'polite');
      const single = await at(320, 150);
      const nofit = await at(36 + 27 * 7 + 12, 124 + 27 * 2 + 12);
      if (device) {
        await page.touchscreen.tap(single.x, single.y);
        assert.ok((await told(page, PLACE)).fits, `${name}: the placement message fits`);
        await page.tap('[data-button="HOME"]');
      } else {
        await page.mouse.click(single.x, single.y);
        assert.ok((await told(page, PLACE)).fits, `${name}: the placement message fits`);
        await page.mouse.move(nofit.x, nofit.y);
        assert.ok((await told(page, NOFIT)).fits, `${name}: the longest message fits`);
        await page.keyboard.press('Escape');
      }
      assert.ok((await told(page, MENU)).fits, `${name}: the in-game menu's message fits`);
      await shot(page, `${name}-told`);
      assert.deepStrictEqual(errors, []);
    } finally {
      await close();
    }
  }
});
