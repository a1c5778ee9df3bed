// The web build in Debian's Chromium (headless, WebGL through SwiftShader), served by
// tools/web.sh on 127.0.0.1: a child's clicks from the splash to the makeover, each scene
// compared with the headless driver's picture of the same moment; the store across reloads;
// the music's volume while the page is hidden; a usage report at a local server; and not one
// uncaught error in the page's console over the whole run.
//
// run.sh builds what this needs and says where it is (PELINDRA_DRIVER, PELINDRA_ROOT).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { root, servePage, launchChromium } = require('./support');
const kit = require('./page');

const driver = process.env.PELINDRA_DRIVER || path.join(root, 'build/dev/apps/pelindra/pelindra');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pelindra-web-'));
const trackingId = 'UA-7357-1';
const storeItem = 'Pelindra /data/UserDefault.sqlite';

// Root-mean-square difference of two pictures, 0 (the same) to 1, by ImageMagick.
function difference(a, b) {
  const r = spawnSync('compare', ['-metric', 'RMSE', a, b, 'null:'], { encoding: 'utf8' });
  const m = /\(([0-9.e+-]+)\)/.exec(r.stderr || '');
  if (!m) throw new Error(`compare failed on ${a} and ${b}: ${r.stderr}`);
  return Number(m[1]);
}
// WebGL and Mesa differ at edges, and a real-time page never stops at exactly the driver's
// frame: this much difference is the same scene; another scene is far beyond it.
const kSameScene = 0.1;
const kOtherScene = 0.2;

// The driver's pictures of the same walk, taken over the moments the page may be shot at.
const stops = [
  { scene: 'SplashActivity', tap: null },
  { scene: 'HelloWorld', tap: [398, 236] },
  { scene: 'Level_selection', tap: [630, 74] },
  { scene: 'MakeOver', tap: [350, 720], via: 'Loading' },
];
const kSettle = 1.5;  // seconds after a scene appears before it is shot
// A loaded machine shoots the page late (its waits and the shot itself take longer), never
// early, and the sky moves meanwhile: the driver draws each stop over a stretch of moments, and
// the page's shot is the scene when it is near one of them.
const kEarliest = kSettle - 0.3;
const kStep = 0.15;
const kMoments = 23;  // to kSettle + 3 s
const kAtSettle = Math.round((kSettle - kEarliest) / kStep);
const reference = (i, k) => path.join(work, `ref-${i}-${k}.png`);
// How far a shot of the page is from stop i as the driver draws it: from the first of its
// moments within kSameScene, else from the nearest.
function distanceToStop(shot, i) {
  let nearest = Infinity;
  for (let k = 0; k < kMoments && nearest >= kSameScene; ++k)
    nearest = Math.min(nearest, difference(shot, reference(i, k)));
  return nearest;
}
function drawReferences() {
  const lines = ['frames 5'];
  stops.forEach((stop, i) => {
    if (stop.tap) lines.push(`tap ${stop.tap[0]} ${stop.tap[1]}`);
    // The loading screen between the selection and an activity lasts about a second.
    if (stop.via) lines.push('wait 1.2');
    lines.push(`wait ${kEarliest}`);
    for (let k = 0; k < kMoments; ++k) lines.push(...(k ? [`wait ${kStep}`] : []), `shot ${reference(i, k)}`);
  });
  const script = path.join(work, 'reference.txt');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  execFileSync(driver, ['--headless', '--render', '--size', '768x1024', '--data', path.join(work, 'ref-data'),
    '--analytics-url', 'http://127.0.0.1:9', '--script', script], { stdio: ['ignore', 'ignore', 'pipe'] });
}

let browser, context, page, webServer, reportServer;
const reports = [];
const problems = [];  // uncaught errors and console errors, over the whole run
const logLines = [];
let pageUrl;

const watch = (p) => kit.watchPage(p, problems, logLines);

async function stats() {
  return page.evaluate(() => ({ ...Module.pelindraStats, samples: undefined }));
}
const waitForScene = (name, seconds) => kit.waitForScene(page, name, seconds);
const waitFrames = (n) => kit.waitFrames(page, n, { timeout: 30000 });
async function waitSeconds(s) {
  const start = await page.evaluate(() => performance.now());
  await page.waitForFunction((t) => performance.now() >= t && Module.pelindraStats.samples.length > 0,
    start + s * 1000, { timeout: 30000, polling: 50 });
  await waitFrames(2);
}
const tapDesign = (x, y) => kit.tapDesign(page, x, y);
async function shoot(file) {
  await page.locator('#canvas').screenshot({ path: file });
}
async function openPage() {
  await page.goto(pageUrl);
  await kit.waitPastFrame(page, 5);
}
async function musicGain() {
  return page.evaluate(() => {
    const a = Module.pelindraAudio;
    return a && a.gain ? a.gain.gain.value : null;
  });
}
// Headless Chromium never hides a page by itself (no window to minimise, no tab strip), so
// the page is told it is hidden as a browser tells it: visibilityState and the event.
async function setHidden(hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test.before(async () => {
  drawReferences();
  reportServer = http.createServer((req, res) => {
    reports.push(req.url);
    res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
    res.end('ok');
  });
  await new Promise((r) => reportServer.listen(0, '127.0.0.1', r));
  const reportUrl = `http://127.0.0.1:${reportServer.address().port}`;

  webServer = await servePage();
  pageUrl = `${webServer.url}?analytics-url=${encodeURIComponent(reportUrl)}&analytics-tid=${trackingId}&verbose`;

  browser = await launchChromium();
  context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  page = await context.newPage();
  watch(page);
});

test.after(async () => {
  if (browser) await browser.close();
  if (webServer) webServer.stop();
  if (reportServer) reportServer.close();
  // PELINDRA_WEB_KEEP=1 keeps the shots and the driver's pictures to look at.
  if (process.env.PELINDRA_WEB_KEEP) console.log(`pictures kept in ${work}`);
  else fs.rmSync(work, { recursive: true, force: true });
});

test('the page draws the splash with WebGL and hides its loading bar', async () => {
  await openPage();
  const s = await stats();
  assert.ok(s.firstFrameAt > 0, 'no first frame');
  assert.equal(await page.locator('#message').isVisible(), false, await page.locator('#message').textContent());
  assert.equal(await page.locator('#loading').isVisible(), false);
  // The 3:4 canvas fills the 768 × 1024 window.
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual([Math.round(box.width), Math.round(box.height)], [768, 1024]);
});

test('the still splash draws nothing more and the canvas keeps its picture', async () => {
  await waitFrames(30);
  const before = await stats();
  await waitFrames(30);
  const after = await stats();
  assert.ok(after.frames >= before.frames + 30, `${after.frames - before.frames} frames ran`);
  assert.equal(after.framesDrawn, before.framesDrawn, 'a still frame drew');
  const shot = path.join(work, 'still-splash.png');
  await shoot(shot);
  const d = distanceToStop(shot, 0);
  assert.ok(d < kSameScene, `the still splash differs from the driver's picture by ${d}`);
});

test('clicks lead from the splash to the makeover, each scene as the driver draws it', async () => {
  const shots = [];
  for (let i = 0; i < stops.length; ++i) {
    const stop = stops[i];
    if (stop.tap) await tapDesign(stop.tap[0], stop.tap[1]);
    await waitForScene(stop.scene);
    await waitSeconds(kSettle);
    const shot = path.join(work, `page-${i}.png`);
    await shoot(shot);
    shots.push(shot);
    const d = distanceToStop(shot, i);
    assert.ok(d < kSameScene, `${stop.scene}: the page differs from the driver's picture by ${d}`);
  }
  // The comparison tells scenes apart: each page shot is far from the other scenes' pictures.
  for (let i = 0; i < stops.length; ++i) {
    const other = reference((i + 1) % stops.length, kAtSettle);
    const d = difference(shots[i], other);
    assert.ok(d > kOtherScene, `${stops[i].scene} looks like ${stops[(i + 1) % stops.length].scene} (${d})`);
  }
});

test('a lost WebGL context comes back and the scene is drawn as before', async () => {
  const before = path.join(work, 'before-loss.png');
  const after = path.join(work, 'after-loss.png');
  await shoot(before);
  const lost = await page.evaluate(() => {
    const ext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    if (!ext) return false;
    window.pelindraLoseContext = ext;
    ext.loseContext();
    return true;
  });
  assert.ok(lost, 'no WEBGL_lose_context');
  await page.waitForTimeout(200);
  const framesLost = (await stats()).frames;
  await page.waitForTimeout(200);
  assert.equal((await stats()).frames, framesLost, 'frames ran without a context');
  // Without its context the canvas shows nothing of the scene.
  const during = path.join(work, 'during-loss.png');
  await shoot(during);
  assert.ok(difference(before, during) > kOtherScene, 'the canvas kept its picture without a context');
  await page.evaluate(() => window.pelindraLoseContext.restoreContext());
  await waitFrames(30);
  await shoot(after);
  const d = difference(before, after);
  assert.ok(d < kSameScene, `after the context came back the makeover differs by ${d}`);
  assert.ok(logLines.some((l) => l.includes('web: WebGL is back')));
});

test('the music plays after the first click, goes silent while the page is hidden and comes back', async () => {
  await page.waitForFunction(() => Module.pelindraAudio && Module.pelindraAudio.context &&
    Module.pelindraAudio.context.state === 'running' && Module.pelindraAudio.source, null, { timeout: 20000 });
  assert.ok(Math.abs((await musicGain()) - 0.3) < 1e-6, `gain ${await musicGain()}`);
  await setHidden(true);
  assert.equal(await musicGain(), 0);
  const framesHidden = (await stats()).frames;
  // The player's clock of the track stands still while the page is hidden, as the game's does.
  const hiddenAt = await page.evaluate(() => Module.pelindraMusicPosition());
  assert.ok(hiddenAt > 0, `the player's clock is at ${hiddenAt}`);
  await page.waitForTimeout(300);
  assert.equal((await stats()).frames, framesHidden, 'frames ran while the page was hidden');
  assert.equal(await page.evaluate(() => Module.pelindraMusicPosition()), hiddenAt);
  const shownAt = await page.evaluate(() => performance.now());
  await setHidden(false);
  const shown = await page.evaluate(() => ({ position: Module.pelindraMusicPosition(), at: performance.now() }));
  assert.ok(shown.position >= hiddenAt && shown.position <= hiddenAt + (shown.at - shownAt) / 1000,
    `the player's clock went from ${hiddenAt} to ${shown.position} across the hidden time`);
  assert.ok(Math.abs((await musicGain()) - 0.3) < 1e-6, `gain ${await musicGain()} after coming back`);
  await waitFrames(3);
});

test('the usage report reaches the local server with the tracking id, and its answer reaches the game', async () => {
  const until = Date.now() + 10000;
  while (!reports.some((u) => u.startsWith('/collect?')) && Date.now() < until) await new Promise((r) => setTimeout(r, 100));
  const hit = reports.find((u) => u.startsWith('/collect?'));
  assert.ok(hit, `no report arrived: ${JSON.stringify(reports)}`);
  const q = new URLSearchParams(hit.slice('/collect?'.length));
  assert.equal(q.get('tid'), trackingId);
  assert.equal(q.get('sr'), '768x1024');
  // The completion ran in a frame of the game: its log lines are in the console.
  const deadline = Date.now() + 10000;
  while (!logLines.some((l) => l.includes('Success. Thank You')) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
  assert.ok(logLines.some((l) => l.includes('response code: 200')), 'the game never heard the answer');
});

test('the store survives a reload; a damaged stored state starts a fresh store with a log line', async () => {
  assert.equal(await page.evaluate(() => Module.pelindraStore('isAdColonyAdAvailable')), null);
  // The host reports an advertisement; the game stores and flushes that.
  await page.evaluate(() => Module.pelindraHost('isAdColonyAdAvailable'));
  assert.equal(await page.evaluate(() => Module.pelindraStore('isAdColonyAdAvailable')), 'true');
  await page.locator('#notice').waitFor({ state: 'visible' });
  assert.match(await page.locator('#notice').textContent(), /AdColony ad Available/);

  await openPage();
  assert.equal(await page.evaluate(() => Module.pelindraStore('isAdColonyAdAvailable')), 'true');
  assert.equal(await page.evaluate(() => Module.pelindraStore('Scale_Ratio')), '1.000000');

  // Damage: the stored text cut in half.
  await page.evaluate((key) => localStorage.setItem(key, localStorage.getItem(key).slice(0, 40)), storeItem);
  logLines.length = 0;
  await openPage();
  assert.ok(logLines.some((l) => /UserDefault: store .* is damaged \(.*\); kept it as .*\.corrupt, starting a new store/.test(l)),
    logLines.filter((l) => l.includes('UserDefault')).join('\n'));
  assert.equal(await page.evaluate(() => Module.pelindraStore('isAdColonyAdAvailable')), null);
  // Launch wrote its keys into the fresh store, and the damaged text is kept aside.
  assert.equal(await page.evaluate(() => Module.pelindraStore('Ad_Gravity_Bottom')), 'false');
  assert.equal((await page.evaluate((key) => localStorage.getItem(key + '.corrupt'), storeItem)).length, 40);
  // The fresh store is a good one: the next load reads it without complaint.
  logLines.length = 0;
  await openPage();
  assert.equal(await page.evaluate(() => Module.pelindraStore('Ad_Gravity_Bottom')), 'false');
  assert.ok(!logLines.some((l) => l.includes('is damaged')), 'the fresh store was damaged too');

  // A second damage keeps a copy of its own: the first copy is still there.
  await page.evaluate((key) => localStorage.setItem(key, localStorage.getItem(key).slice(0, 30)), storeItem);
  logLines.length = 0;
  await openPage();
  assert.ok(logLines.some((l) => /is damaged \(.*\); kept it as .*\.corrupt\.2, starting a new store/.test(l)),
    logLines.filter((l) => l.includes('UserDefault')).join('\n'));
  assert.equal((await page.evaluate((key) => localStorage.getItem(key + '.corrupt'), storeItem)).length, 40);
  assert.equal((await page.evaluate((key) => localStorage.getItem(key + '.corrupt.2'), storeItem)).length, 30);
});

test('the hair salon\'s saved picture is still there after a reload', async () => {
  const saved = () => page.evaluate(() => {
    try { return Module.FS.stat('/data/screeshot.png').size; } catch (e) { return 0; }
  });
  await openPage();
  assert.equal(await page.evaluate(() => Module.pelindraOpenScene('hair_sallon')), true);
  await waitForScene('hair_sallon');
  await waitSeconds(0.5);
  // Off to the dress-up room through the corner menu: the salon saves its picture on the way.
  await tapDesign(69, 819);
  await waitSeconds(0.5);
  await tapDesign(69, 219);
  await page.waitForFunction(() => Module.pelindraStats.scene !== 'hair_sallon', null, { timeout: 10000 });
  const size = await saved();
  assert.ok(size > 1000, `no picture written (${size} bytes)`);
  // Going to the background writes the folder out.
  await setHidden(true);
  await page.waitForTimeout(500);
  await setHidden(false);
  await openPage();
  assert.equal(await saved(), size);
});

test('touch screens are fingers, Escape and Backspace are the back key', async () => {
  const touchContext = await browser.newContext({ viewport: { width: 768, height: 1024 }, hasTouch: true });
  const touchPage = await touchContext.newPage();
  watch(touchPage);
  const saved = page;
  page = touchPage;
  try {
    await openPage();
    const touchDesign = async (x, y) => {
      const box = await page.locator('#canvas').boundingBox();
      await page.touchscreen.tap(box.x + (x * box.width) / 768, box.y + ((1024 - y) * box.height) / 1024);
    };
    await waitFrames(10);
    await touchDesign(398, 236);
    await waitForScene('HelloWorld');
    await waitFrames(10);
    await touchDesign(630, 74);
    await waitForScene('Level_selection');
    for (const key of ['Escape', 'Backspace']) {
      await waitFrames(10);
      await page.keyboard.press(key);
      await waitForScene('HelloWorld');
      await waitFrames(10);
      await touchDesign(630, 74);
      await waitForScene('Level_selection');
    }
  } finally {
    page = saved;
    await touchContext.close();
  }
});

test('without WebGL, or without its assets, the page says so on the page itself', async () => {
  // These pages fail on purpose: their errors are not the run's.
  const noWebGl = await launchChromium(['--disable-3d-apis']);
  try {
    const p = await noWebGl.newPage();
    await p.goto(pageUrl);
    await p.locator('#message').waitFor({ state: 'visible', timeout: 20000 });
    assert.match(await p.locator('#message').textContent(), /needs WebGL/);
  } finally {
    await noWebGl.close();
  }
  const noAssets = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  try {
    await noAssets.route(/\/start\.[0-9a-f]{12}\.pack$/, (route) => route.fulfill({ status: 404, body: 'gone' }));
    const p = await noAssets.newPage();
    await p.goto(pageUrl);
    await p.locator('#message').waitFor({ state: 'visible', timeout: 20000 });
    assert.match(await p.locator('#message').textContent(), /could not be loaded/);
    assert.equal(await p.locator('#loading').isVisible(), false);
  } finally {
    await noAssets.close();
  }
});

test('the music clock runs before the first touch, and the sound joins it there', async () => {
  const quiet = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  // Headless Chromium lets sound out at once, whatever its autoplay policy says; a browser on a
  // child's machine keeps a page's audio suspended until the first touch. So it is here.
  await quiet.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = function (...args) {
      const context = new Real(...args);
      context.suspend();
      return context;
    };
    window.AudioContext.prototype = Real.prototype;
  });
  const saved = page;
  page = await quiet.newPage();
  watch(page);
  try {
    await openPage();
    // The main menu starts the music; no one has touched the page yet.
    assert.equal(await page.evaluate(() => Module.pelindraOpenScene('HelloWorld')), true);
    await waitForScene('HelloWorld');
    await waitSeconds(1.5);
    const before = await page.evaluate(() => ({
      clock: Module.pelindraMusicClock(),
      own: Module.pelindraMusicPosition(),
      state: Module.pelindraAudio.context.state,
      source: !!Module.pelindraAudio.source,
    }));
    assert.ok(before.clock > 1.2, `the game's music clock waited: ${before.clock}`);
    // The page's player keeps its own clock of the track, from when the game played it.
    assert.ok(before.own > 1.2, `the player's clock waited: ${before.own}`);
    assert.notEqual(before.state, 'running', 'the browser let sound out before any touch');
    assert.equal(before.source, false);
    // A click on the sky, where the menu has no button.
    await tapDesign(400, 1000);
    await page.waitForFunction(() => Module.pelindraAudio.source, null, { timeout: 10000 });
    const joined = await page.evaluate(() => ({ offset: Module.pelindraAudio.startOffset, own: Module.pelindraMusicPosition() }));
    assert.ok(joined.offset >= before.own && joined.offset <= joined.own,
      `the sound started at ${joined.offset} s, the player's clock was at ${before.own} then and ${joined.own} now`);
    assert.equal(await page.evaluate(() => Module.pelindraStats.scene), 'HelloWorld');
  } finally {
    page = saved;
    await quiet.close();
  }
});

test('in a wide window the canvas is letterboxed at 3:4 and clicks still find their buttons', async () => {
  const wide = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  const saved = page;
  page = await wide.newPage();
  watch(page);
  try {
    await openPage();
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height].map(Math.round), [300, 0, 600, 800]);
    // Drawn at the smaller size, the splash is still the splash.
    await waitSeconds(kSettle);
    const shot = path.join(work, 'wide-splash.png');
    const scaled = path.join(work, 'wide-splash-768.png');
    await shoot(shot);
    execFileSync('convert', [shot, '-resize', '768x1024!', scaled]);
    const d = distanceToStop(scaled, 0);
    assert.ok(d < kSameScene, `the letterboxed splash differs by ${d}`);
    // The window changes shape while the game runs: the letterbox and the touches follow.
    await page.setViewportSize({ width: 900, height: 1000 });
    await page.waitForFunction(() => Module.canvas.width === 750 && Module.canvas.height === 1000, null, { timeout: 10000 });
    const tall = await page.locator('#canvas').boundingBox();
    assert.deepEqual([tall.x, tall.y, tall.width, tall.height].map(Math.round), [75, 0, 750, 1000]);
    await waitFrames(5);
    await tapDesign(398, 236);
    await waitForScene('HelloWorld');
  } finally {
    page = saved;
    await wide.close();
  }
});

test('no uncaught error and no console error over the whole run', () => {
  assert.deepEqual(problems, []);
});
