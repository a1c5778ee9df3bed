// The deployable site and its server: only the site's own files, each hashed name true to its
// content, the compressed copies the same bytes, and the headers a deployment needs; then, in
// Chromium, the packages by need, offline play from the service worker, and installing.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { servePage, launchChromium, siteDir, siteTable } = require('./support');
const { watchPage, tapDesign, waitForScene, waitPastFrame, toSectionSelection } = require('./page');

let server, browser;
const problems = [];

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

test.before(async () => {
  server = await servePage();
  browser = await launchChromium();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

test('the site holds only what a server needs, each hashed name true to its content', () => {
  const names = fs.readdirSync(siteDir);
  const originals = names.filter((n) => !/\.(br|gz)$/.test(n));
  for (const name of originals) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    if (name === 'index.html' || name === 'sw.js') continue;
    const m = /^[A-Za-z_0-9-]+\.([0-9a-f]{12})\.(js|wasm|pack|png|webmanifest)$/.exec(name);
    assert.ok(m, `${name} carries no content hash`);
    assert.equal(crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12), m[1], name);
  }
  for (const name of originals) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(siteDir, name + '.gz'))).equals(bytes), `${name}.gz`);
    assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(siteDir, name + '.br'))).equals(bytes), `${name}.br`);
  }
  assert.equal(names.length, originals.length * 3, 'files beside the site\'s own and their copies');
  // Everything the page names is there, and every package file belongs to one package.
  const site = siteTable();
  for (const f of [site.js, site.wasm, site.manifest, site.icon, ...site.packages.map((p) => p.file)])
    assert.ok(originals.includes(f), `${f} is named but missing`);
  const all = site.packages.flatMap((p) => p.names);
  assert.equal(new Set(all).size, all.length, 'a file in two packages');
  const start = site.packages.find((p) => p.name === 'start').names;
  for (const f of ['splash_quorvix_portarit.png', 'play_portrait.png', 'mainscreen_bg.JPG', 'Default.jpg'])
    assert.ok(start.includes(f), `${f} is not in the first package`);
  // Nor what only a comment of the first screens' sources names (an activity's pictures).
  for (const f of ['hair_color_1.png', 'hair_color_23.png'])
    assert.ok(!start.includes(f), `${f} is in the first package`);
});

test('the server serves the site alone, compressed as asked, with the caching a deployment needs', async () => {
  const site = siteTable();
  const cases = [
    { path: '/', status: 200, type: /^text\/html/, cache: 'no-cache' },
    { path: '/sw.js', status: 200, type: /^text\/javascript/, cache: 'no-cache' },
    { path: '/' + site.wasm, status: 200, type: /^application\/wasm$/, cache: 'public, max-age=31536000, immutable' },
    { path: '/' + site.js, status: 200, type: /^text\/javascript/, cache: 'public, max-age=31536000, immutable' },
    { path: '/' + site.packages[0].file, status: 200, type: /^application\/octet-stream$/, cache: 'public, max-age=31536000, immutable' },
    { path: '/' + site.manifest, status: 200, type: /^application\/manifest\+json$/, cache: 'public, max-age=31536000, immutable' },
    { path: '/CMakeCache.txt', status: 404 },
    { path: '/CMakeFiles/', status: 404 },
    { path: '/../site/index.html', status: 404 },
    { path: '/icons/icon-192.png', status: 404 },
    { path: '/index.html.br', status: 404 },
  ];
  for (const c of cases) {
    const r = await get(server.url.replace(/\/$/, '') + c.path, { 'Accept-Encoding': 'identity' });
    assert.equal(r.status, c.status, c.path);
    if (c.status !== 200) continue;
    assert.match(r.headers['content-type'], c.type, c.path);
    assert.equal(r.headers['cache-control'], c.cache, c.path);
    assert.equal(r.headers['content-encoding'], undefined, c.path);
  }
  const plain = fs.readFileSync(path.join(siteDir, site.wasm));
  for (const [accept, encoding, decode] of [['br, gzip', 'br', zlib.brotliDecompressSync], ['gzip', 'gzip', zlib.gunzipSync]]) {
    const r = await get(server.url + site.wasm, { 'Accept-Encoding': accept });
    assert.equal(r.headers['content-encoding'], encoding);
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.ok(r.body.length < plain.length && decode(r.body).equals(plain), encoding);
  }
});

test('--host puts the server on the address asked for; loopback is the default', async () => {
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:/);
  assert.equal((await get(server.url)).status, 200);
  // Bound to loopback's own address, not to every address the machine has.
  await assert.rejects(get(`http://127.0.0.2:${new URL(server.url).port}/`), /ECONNREFUSED/);
  const other = await servePage(['--host', '127.0.0.2'], '127.0.0.2');
  try {
    const port = new URL(other.url).port;
    const there = await get(`http://127.0.0.2:${port}/`);
    assert.equal(there.status, 200);
    await assert.rejects(get(`http://127.0.0.1:${port}/`), /ECONNREFUSED/);
  } finally {
    other.stop();
  }
});

test('the first frame comes before the activities\' packages; an activity reached early waits at its loading screen', async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  watchPage(page, problems);
  let release;
  const held = new Promise((r) => { release = r; });
  await context.route(/\/MakeOver\.[0-9a-f]{12}\.pack$/, async (route) => { await held; await route.continue(); });
  try {
    await page.goto(server.url);
    await waitPastFrame(page, 3);
    const early = await page.evaluate(() => Module.pelindraPackages.progress());
    assert.equal(early.start.done, true);
    assert.equal(early.MakeOver.done, false, 'the makeover came before the first frame');
    await toSectionSelection(page);
    await tapDesign(page, 350, 720);
    await waitForScene(page, 'Loading_screen');
    // Well past the loading screen's second, it still waits.
    await page.waitForTimeout(2500);
    assert.equal(await page.evaluate(() => Module.pelindraStats.scene), 'Loading_screen');
    release();
    await waitForScene(page, 'MakeOver');
    assert.equal((await page.evaluate(() => Module.pelindraPackages.progress())).MakeOver.done, true);
  } finally {
    release();
    await context.close();
  }
});

test('an activity waited for at its loading screen is fetched at once, while another package is on its way', async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  watchPage(page, problems);
  let release;
  const held = new Promise((r) => { release = r; });
  // The music comes first after the first frame: held until the dress-up room has opened.
  await context.route(/\/music\.[0-9a-f]{12}\.pack$/, async (route) => { await held; await route.continue(); });
  const asked = [];
  context.on('request', (r) => { const m = /\/([A-Za-z_]+)\.[0-9a-f]{12}\.pack$/.exec(r.url()); if (m) asked.push(m[1]); });
  try {
    await page.goto(server.url);
    await waitPastFrame(page, 3);
    await toSectionSelection(page);
    await tapDesign(page, 550, 300);  // the dress-up room, last in the site's order
    await waitForScene(page, 'Loading_screen');
    await waitForScene(page, 'Dressup');
    assert.equal((await page.evaluate(() => Module.pelindraPackages.progress())).music.done, false);
    release();
    assert.deepEqual(asked.slice(0, 4), ['start', 'music', 'shared', 'Dressup'], asked.join(' '));
  } finally {
    release();
    await context.close();
  }
});

test('the page describes itself, leaves zoom to the canvas and draws its own icon', () => {
  const page = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  const viewport = /<meta name="viewport" content="([^"]*)">/.exec(page);
  assert.ok(viewport, 'no viewport');
  assert.doesNotMatch(viewport[1], /user-scalable=no|maximum-scale/);
  assert.match(page, /<meta name="description" content="[^"]{40,}">/);
  assert.match(page, /<noscript>/);
  // The full-screen button holds a picture of its own, no character a font may lack.
  const button = /<button id="fullscreen"[^>]*>([\s\S]*?)<\/button>/.exec(page);
  assert.ok(button && /^<svg[\s\S]*<\/svg>$/.test(button[1].trim()), button && button[1]);
});

test('installable: the manifest names the game, portrait and standalone, with its icons', async () => {
  const site = siteTable();
  const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, site.manifest), 'utf8'));
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  const sizes = manifest.icons.map((i) => i.sizes);
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(siteDir, icon.src));
    const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${w}x${h}`, icon.sizes, icon.src);
  }
  const page = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  assert.ok(page.includes(`<link rel="manifest" href="${site.manifest}">`));
});

test('a second visit downloads nothing, and the game plays offline', async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  watchPage(page, problems);
  try {
    await page.goto(server.url);
    await waitPastFrame(page, 3);
    await page.evaluate(() => Module.pelindraPackages.whenAllIn());
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });

    const fromNetwork = [];
    page.on('response', (r) => { if (!r.fromServiceWorker() && !r.url().startsWith('data:')) fromNetwork.push(r.url()); });
    await page.reload();
    await waitPastFrame(page, 3);
    await page.evaluate(() => Module.pelindraPackages.whenAllIn());
    assert.deepEqual(fromNetwork, [], 'the second visit went to the network');

    await context.setOffline(true);
    await page.reload();
    await waitPastFrame(page, 3);
    await page.evaluate(() => Module.pelindraPackages.whenAllIn());
    await toSectionSelection(page);
    await tapDesign(page, 550, 300);
    await waitForScene(page, 'Dressup');
  } finally {
    await context.close();
  }
});

test('no uncaught error and no console error over the whole run', () => {
  assert.deepEqual(problems, []);
});
