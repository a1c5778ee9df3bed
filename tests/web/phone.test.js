// The page on a phone and around the game's picture: a phone at 3x with touch plays the makeover
// to its end; the system back button is the game's back key; the full-screen button stays off
// the picture; a sideways phone is asked to turn; the canvas has a name; the game keeps to 60
// frames a second on a faster display; a hidden page's audio is suspended; and the game plays
// without IndexedDB.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { root, servePage, launchChromium } = require('./support');
const kit = require('./page');
const { waitForScene, designToPage, tapDesign: clickDesign, toSectionSelection } = kit;

let server, browser;
const problems = [];

async function frames(page) {
  return page.evaluate(() => Module.pelindraStats.frames);
}
const waitFrames = (page, n) => kit.waitFrames(page, n, { polling: 'raf' });
const open = async (page, url) => {
  await page.goto(url);
  await kit.waitPastFrame(page, 3);
};

test.before(async () => {
  server = await servePage();
  browser = await launchChromium();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

// The driver's makeover script, played with a finger on the phone's screen: each touch a real
// touch event; "frames" waits for the game's frames, "wait" for its time. A drag's moves are
// each taken as they come, a frame after every few (the driver's one a step would take minutes
// at this size in a software rasteriser).
const kMovesAFrame = 4;
async function playScript(page, cdp, file) {
  const touch = async (type, x, y) => {
    const [px, py] = await designToPage(page, x, y);
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: px, y: py, id: 0, radiusX: 4, radiusY: 4, force: 1 }],
    });
  };
  const seconds = async (s) => {
    const until = (await page.evaluate(() => performance.now())) + s * 1000;
    await page.waitForFunction((t) => performance.now() >= t, until, { timeout: 60000 + s * 1000, polling: 50 });
    await waitFrames(page, 1);
  };
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [cmd, ...rest] = line.split(/\s+/);
    const n = rest.map(Number);
    if (cmd === 'frames') await waitFrames(page, n[0]);
    else if (cmd === 'wait') await seconds(n[0]);
    else if (cmd === 'tap') {
      await touch('touchStart', n[0], n[1]);
      await waitFrames(page, 3);
      await touch('touchEnd', n[0], n[1]);
      await waitFrames(page, 3);
    } else if (cmd === 'drag') {
      const steps = n[4] || 10;
      await touch('touchStart', n[0], n[1]);
      for (let i = 1; i <= steps; ++i) {
        await touch('touchMove', n[0] + ((n[2] - n[0]) * i) / steps, n[1] + ((n[3] - n[1]) * i) / steps);
        if (i % kMovesAFrame === 0 || i === steps) await waitFrames(page, 1);
      }
      await touch('touchEnd', n[2], n[3]);
      await waitFrames(page, 1);
    } else if (cmd === 'dump' || cmd === 'shot') {
      // what the driver writes down; the page is asked afterwards
    } else throw new Error(`${file}: no such command in the page: ${line}`);
  }
}

test('a phone at 3x with touch plays the makeover to its end and on to the make-up studio', async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const lines = [];
  kit.watchPage(page, problems, lines);
  try {
    await open(page, server.url + '?verbose');
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.width, box.height].map(Math.round), [390, 520]);
    assert.equal(await page.evaluate(() => Module.canvas.width), 1170);
    await page.evaluate(() => Module.pelindraPackages.whenAllIn());
    const cdp = await context.newCDPSession(page);
    await playScript(page, cdp, path.join(root, 'tests/scenarios/makeover.txt'));
    assert.ok(lines.includes('Done all'), 'the makeover never finished');
    await waitForScene(page, 'MakeUp', 20);
  } finally {
    await context.close();
  }
});

test('the system back button is the game\'s back key, and the page stays', async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  kit.watchPage(page, problems);
  try {
    await open(page, server.url);
    await toSectionSelection(page);
    const url = page.url();
    await page.goBack();
    await waitForScene(page, 'HelloWorld');
    assert.equal(page.url(), url);
    // Once more, after the next touch.
    await waitFrames(page, 5);
    await clickDesign(page, 630, 74);
    await waitForScene(page, 'Level_selection');
    await waitFrames(page, 5);
    await page.goBack();
    await waitForScene(page, 'HelloWorld');
    assert.equal(page.url(), url);
  } finally {
    await context.close();
  }
});

test('the full-screen button sits beside the picture, never on it, and fills the screen', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  kit.watchPage(page, problems);
  try {
    await open(page, server.url);
    const button = page.locator('#fullscreen');
    assert.equal(await button.isVisible(), true);
    const b = await button.boundingBox();
    const c = await page.locator('#canvas').boundingBox();
    assert.ok(b.x >= c.x + c.width || b.x + b.width <= c.x || b.y + b.height <= c.y, 'the button is on the picture');
    await button.click();
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 });
    await button.click();
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 10000 });
    // A window exactly the picture's shape has no room beside it: no button.
    await page.setViewportSize({ width: 768, height: 1024 });
    await page.waitForFunction(() => document.getElementById('fullscreen').hidden, null, { timeout: 10000 });
  } finally {
    await context.close();
  }
});

test('a sideways phone is asked to turn; the canvas is named for screen readers', async () => {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  kit.watchPage(page, problems);
  try {
    await open(page, server.url);
    assert.equal(await page.locator('#rotate').isVisible(), true);
    assert.equal(await page.getByRole('img', { name: /Pelindra/ }).count(), 1);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display === 'none');
  } finally {
    await context.close();
  }
});

test('on a 120 Hz or 90 Hz display the game runs 60 frames a second', async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  // The display's frames, stepped by the test: each animation frame gets its time from here.
  await context.addInitScript(() => {
    const queue = [];
    let now = 0;
    window.requestAnimationFrame = (cb) => { queue.push(cb); return queue.length; };
    window.pelindraDisplay = (count, hz) => {
      for (let i = 0; i < count; ++i) {
        now += 1000 / hz;
        queue.splice(0).forEach((cb) => cb(now));
      }
    };
  });
  const page = await context.newPage();
  kit.watchPage(page, problems);
  try {
    await page.goto(server.url);
    // The page's own frames wait for the test's display, so the waiting polls by the clock.
    await page.waitForFunction(() => window.Module && Module.pelindraStats && window.Module.calledRun, null, { timeout: 60000, polling: 100 });
    for (const [hz, seconds] of [[120, 2], [90, 2], [60, 2], [144, 1]]) {
      const before = await frames(page);
      await page.evaluate(([h, s]) => window.pelindraDisplay(h * s, h), [hz, seconds]);
      const ran = (await frames(page)) - before;
      assert.ok(Math.abs(ran - 60 * seconds) <= 2, `${hz} Hz: ${ran} game frames in ${seconds} s`);
    }
  } finally {
    await context.close();
  }
});

test('a hidden page\'s audio is suspended and resumes when it shows', async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  kit.watchPage(page, problems);
  try {
    await open(page, server.url);
    await clickDesign(page, 398, 236);
    await waitForScene(page, 'HelloWorld');
    await page.waitForFunction(() => Module.pelindraAudio && Module.pelindraAudio.context.state === 'running', null, { timeout: 20000 });
    const setHidden = (h) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, h);
    await setHidden(true);
    await page.waitForFunction(() => Module.pelindraAudio.context.state === 'suspended', null, { timeout: 10000 });
    await setHidden(false);
    await page.waitForFunction(() => Module.pelindraAudio.context.state === 'running', null, { timeout: 10000 });
  } finally {
    await context.close();
  }
});

test('without IndexedDB the game plays, its saved picture kept in memory, with one log line', async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
  });
  const page = await context.newPage();
  const lines = [];
  kit.watchPage(page, problems, lines);
  try {
    await open(page, server.url);
    await page.evaluate(() => Module.pelindraPackages.whenAllIn());
    assert.equal(lines.filter((l) => /no IndexedDB/.test(l)).length, 1, lines.join('\n'));
    assert.equal(await page.evaluate(() => Module.pelindraOpenScene('hair_sallon')), true);
    await waitForScene(page, 'hair_sallon');
    await waitFrames(page, 10);
    await clickDesign(page, 69, 819);
    await waitFrames(page, 20);
    await clickDesign(page, 69, 219);
    await page.waitForFunction(() => Module.pelindraStats.scene !== 'hair_sallon', null, { timeout: 10000 });
    const size = await page.evaluate(() => Module.FS.stat('/data/screeshot.png').size);
    assert.ok(size > 1000, `no picture kept (${size} bytes)`);
  } finally {
    await context.close();
  }
});

test('the drawing buffer holds the pictures\' resolution at most, whatever the pixel ratio', async () => {
  const cases = [
    { viewport: { width: 1024, height: 1366 }, ratio: 2, buffer: [1536, 2048] },  // a tablet
    { viewport: { width: 390, height: 844 }, ratio: 3, buffer: [1170, 1560] },    // a phone
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: c.viewport, deviceScaleFactor: c.ratio, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    kit.watchPage(page, problems);
    try {
      await open(page, server.url);
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.ok(Math.abs(size[0] - c.buffer[0]) <= 1 && Math.abs(size[1] - c.buffer[1]) <= 1,
        `${c.viewport.width}x${c.viewport.height} at ${c.ratio}x: ${size.join('x')}, not ${c.buffer.join('x')}`);
      // Touches still find the buttons: from the splash to the main menu.
      await kit.tapDesign(page, 398, 236);
      await waitForScene(page, 'HelloWorld');
    } finally {
      await context.close();
    }
  }
});

test('without JavaScript the page says what it needs instead of loading forever', async () => {
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  try {
    await page.goto(server.url);
    assert.match(await page.locator('#noscript').innerText(), /JavaScript/);
    assert.equal(await page.locator('#loading').isVisible(), false);
  } finally {
    await context.close();
  }
});

test('no uncaught error and no console error over the whole run', () => {
  assert.deepEqual(problems, []);
});
