// The web build's load figures under Chromium's network emulation (not a test): for a slow 4G
// link (1.6 Mbit/s, 150 ms) and a slow 3G one (400 Kbit/s, 400 ms), the first frame's time from
// navigation, the longest task until then, the bytes on the wire before it (the browser's own
// count), when the worker is in charge (offline play from then on), the second visit's bytes
// and whether a reload plays offline. Goals: first frame <= 5 s at 1.6 Mbit/s, <= 600 KB
// before it, offline soon after the first frame, no task over 200 ms, 0 bytes on the second
// visit.
//   bash tools/web.sh --build && (cd tests/web && npm ci) && node bench/web_load.js
'use strict';

const path = require('node:path');
const { servePage, launchChromium } = require(path.join(__dirname, '../tests/web/support'));

const links = [
  { name: '1.6 Mbit/s, 150 ms', bitsPerSecond: 1.6e6, latencyMs: 150 },
  { name: '400 Kbit/s, 400 ms', bitsPerSecond: 4e5, latencyMs: 400 },
];

// Every byte the page's network requests bring in, by time, from the browser's own reports.
function recorder(cdp) {
  const r = { received: [], finished: new Map(), fromWorker: new Set(), documentAt: null };
  cdp.on('Network.requestWillBeSent', (e) => {
    if (e.type === 'Document' && r.documentAt === null) r.documentAt = e.timestamp;
  });
  cdp.on('Network.responseReceived', (e) => { if (e.response.fromServiceWorker) r.fromWorker.add(e.requestId); });
  cdp.on('Network.dataReceived', (e) => r.received.push({ at: e.timestamp, id: e.requestId, bytes: e.encodedDataLength }));
  cdp.on('Network.loadingFinished', (e) => r.finished.set(e.requestId, { at: e.timestamp, bytes: e.encodedDataLength }));
  return r;
}
const total = (r) => [...r.finished].filter(([id]) => !r.fromWorker.has(id)).reduce((s, [, f]) => s + f.bytes, 0);
// The bytes in before a moment (seconds of the browser's clock): whole requests finished by
// then, and what had come of the others.
function before(r, at) {
  let sum = 0;
  for (const [id, f] of r.finished) {
    if (r.fromWorker.has(id)) continue;
    if (f.at <= at) sum += f.bytes;
    else sum += r.received.filter((d) => d.id === id && d.at <= at).reduce((s, d) => s + d.bytes, 0);
  }
  return sum;
}

async function measure(browser, url, link) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: link.latencyMs,
    downloadThroughput: link.bitsPerSecond / 8, uploadThroughput: link.bitsPerSecond / 8,
  });
  await page.addInitScript(() => {
    window.pelindraLongTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.pelindraLongTasks.push(e.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  const first = recorder(cdp);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.pelindraStats && Module.pelindraStats.firstFrameAt > 0, null, { timeout: 180000 });
  const firstFrameMs = await page.evaluate(() => Module.pelindraStats.firstFrameAt);
  const longestTaskMs = await page.evaluate(() => Math.max(0, ...window.pelindraLongTasks));
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 180000, polling: 50 });
  const offlineReadyMs = await page.evaluate(() => performance.now());
  await page.evaluate(() => Module.pelindraPackages.whenAllIn());
  const beforeFirst = before(first, first.documentAt + firstFrameMs / 1000);

  const second = recorder(cdp);
  await page.reload();
  await page.waitForFunction(() => Module.pelindraStats.firstFrameAt > 0, null, { timeout: 60000 });
  await page.evaluate(() => Module.pelindraPackages.whenAllIn());
  const secondBytes = total(second);

  await context.setOffline(true);
  await page.reload();
  let offline = true;
  try {
    await page.waitForFunction(() => Module.pelindraStats.frames > 10, null, { timeout: 30000 });
    await page.evaluate(() => Module.pelindraPackages.whenAllIn());
  } catch (e) {
    offline = false;
  }
  await context.close();
  return {
    link: link.name,
    first_frame_ms: Math.round(firstFrameMs),
    offline_ready_ms: Math.round(offlineReadyMs),
    longest_task_to_first_frame_ms: Math.round(longestTaskMs),
    bytes_before_first_frame: beforeFirst,
    second_visit_bytes: secondBytes,
    offline_reload_plays: offline,
  };
}

(async () => {
  const server = await servePage();
  const browser = await launchChromium();
  try {
    for (const link of links) console.log(JSON.stringify(await measure(browser, server.url, link)));
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });
