// Figures of the web build in headless Chromium on this machine (not a test): the download's
// size, raw and gzip-compressed; the time from navigation to the first splash frame; and the
// frame work and frame interval in the makeover and the hair salon, median and 95th percentile.
//   bash tools/web.sh --build && (cd tests/web && npm ci && node measure.js)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { root, servePage, launchChromium } = require('./support');
const { tapDesign: tap } = require('./page');

const kSampleSeconds = 6;
const kLoads = 5;

function quantile(values, q) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(q * v.length))] : NaN;
}
function summary(values) {
  return { median: +quantile(values, 0.5).toFixed(2), p95: +quantile(values, 0.95).toFixed(2), n: values.length };
}

async function sample(page, scene) {
  await page.waitForFunction((n) => Module.pelindraStats.scene === n, scene, { timeout: 30000 });
  await page.waitForTimeout(1000);
  const from = await page.evaluate(() => performance.now());
  await page.waitForTimeout(kSampleSeconds * 1000);
  const samples = await page.evaluate((t) => Module.pelindraStats.samples.filter((s) => s.at >= t), from);
  const work = samples.filter((s) => s.scene === scene).map((s) => s.work);
  const gaps = [];
  for (let i = 1; i < samples.length; ++i) gaps.push(samples[i].at - samples[i - 1].at);
  return { work_ms: summary(work), interval_ms: summary(gaps) };
}

(async () => {
  const out = path.join(root, 'build/web');
  const sizes = {};
  for (const f of ['pelindra.wasm', 'pelindra.js', 'pelindra.data', 'index.html']) {
    const bytes = fs.readFileSync(path.join(out, f));
    sizes[f] = { bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  const server = await servePage();
  const browser = await launchChromium();
  const firstFrames = [];
  let frames = {};
  try {
    for (let i = 0; i < kLoads; ++i) {
      const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => Module.pelindraStats && Module.pelindraStats.firstFrameAt > 0, null, { timeout: 60000 });
      // performance.now() counts from the navigation's start.
      firstFrames.push(await page.evaluate(() => Module.pelindraStats.firstFrameAt));
      if (i === kLoads - 1) {
        await tap(page, 398, 236);
        await page.waitForFunction(() => Module.pelindraStats.scene === 'HelloWorld');
        await tap(page, 630, 74);
        await page.waitForFunction(() => Module.pelindraStats.scene === 'Level_selection');
        await tap(page, 350, 720);
        frames.makeover = await sample(page, 'MakeOver');
        await page.evaluate(() => Module.pelindraOpenScene('hair_sallon'));
        frames.hair_salon = await sample(page, 'hair_sallon');
      }
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
  console.log(JSON.stringify({ sizes, first_splash_frame_ms: summary(firstFrames), loads: firstFrames.map((t) => Math.round(t)), frames }, null, 2));
})().catch((e) => { console.error(e); process.exit(1); });
