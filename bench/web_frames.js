// The web build's frame rate on a tablet (not a test): a 1024 x 1366 screen at 2x in Chromium's
// emulation, WebGL through SwiftShader, frames a second and the game's own work in the makeover,
// median and 95th percentile of the intervals. A site folder may be named to measure another
// build (an older one, for before and after); the build's own otherwise.
//   bash tools/web.sh --build && (cd tests/web && npm ci) && node bench/web_frames.js [SITE_DIR]
'use strict';

const path = require('node:path');
const { spawn } = require('node:child_process');
const { root, launchChromium, freePort, waitForHttp, siteDir } = require(path.join(__dirname, '../tests/web/support'));
const { tapDesign, waitForScene, toSectionSelection } = require(path.join(__dirname, '../tests/web/page'));

const kSampleSeconds = 8;

function quantile(values, q) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(q * v.length))] : NaN;
}

(async () => {
  const site = path.resolve(process.argv[2] || siteDir);
  const port = await freePort();
  const server = spawn('python3', [path.join(root, 'tools/webserve.py'), site, '--port', String(port)], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  const browser = await launchChromium();
  try {
    await waitForHttp(url, 30);
    const context = await browser.newContext({ viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.pelindraStats && Module.pelindraStats.frames > 3, null, { timeout: 60000 });
    await page.evaluate(() => Module.pelindraPackages.whenAllIn());
    await toSectionSelection(page);
    await tapDesign(page, 350, 720);
    await waitForScene(page, 'MakeOver', 60);
    const from = await page.evaluate(() => performance.now() + 1000);
    await page.waitForFunction((t) => performance.now() > t, from + kSampleSeconds * 1000, { timeout: 60000 + kSampleSeconds * 1000 });
    const samples = await page.evaluate((t) => Module.pelindraStats.samples.filter((s) => s.at >= t), from);
    const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const gaps = [];
    for (let i = 1; i < samples.length; ++i) gaps.push(samples[i].at - samples[i - 1].at);
    console.log(JSON.stringify({
      site, screen: '1024x1366 at 2x', drawing_buffer: buffer.join('x'),
      frames_per_second: +(samples.length / kSampleSeconds).toFixed(1),
      interval_ms: { median: +quantile(gaps, 0.5).toFixed(1), p95: +quantile(gaps, 0.95).toFixed(1) },
      work_ms: { median: +quantile(samples.map((s) => s.work), 0.5).toFixed(2), p95: +quantile(samples.map((s) => s.work), 0.95).toFixed(2) },
    }));
    await context.close();
  } finally {
    await browser.close();
    server.kill();
  }
})().catch((e) => { console.error(e); process.exit(1); });
