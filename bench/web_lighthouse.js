// Lighthouse's scores of the web build (not a test), mobile and desktop, with Lighthouse's own
// throttling, in Debian's Chromium (headless, WebGL through SwiftShader), the site served by
// tools/webserve.py. Goals: mobile performance >= 90, accessibility, best practices and SEO 100.
// Lighthouse is the lock file's development dependency (npm ci installs it; CI leaves it out).
//   bash tools/web.sh --build && (cd tests/web && npm ci) && node bench/web_lighthouse.js
'use strict';

const path = require('node:path');
const { spawn } = require('node:child_process');
const { launchChromium, freePort, waitForHttp, root, siteDir } = require(path.join(__dirname, '../tests/web/support'));

const kLighthouse = path.join(__dirname, '../tests/web/node_modules/lighthouse/core/index.js');
const kDesktop = path.join(__dirname, '../tests/web/node_modules/lighthouse/core/config/desktop-config.js');

(async () => {
  const { default: lighthouse } = await import(kLighthouse);
  const { default: desktop } = await import(kDesktop);
  const port = await freePort();
  const server = spawn('python3', [path.join(root, 'tools/webserve.py'), siteDir, '--port', String(port)], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  const debugPort = await freePort();
  const browser = await launchChromium([`--remote-debugging-port=${debugPort}`]);
  try {
    await waitForHttp(url, 30);
    for (const [form, config] of [['mobile', undefined], ['desktop', desktop]]) {
      const result = await lighthouse(url, { port: debugPort, output: 'json', logLevel: 'error' }, config);
      const lhr = result.lhr;
      const scores = Object.fromEntries(Object.entries(lhr.categories).map(([k, c]) => [k, Math.round(c.score * 100)]));
      const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
        ['binary', 'numeric', 'metricSavings'].includes(a.scoreDisplayMode) && a.details !== undefined).map((a) => a.id);
      const metric = (id) => lhr.audits[id] && lhr.audits[id].displayValue;
      console.log(JSON.stringify({ form, lighthouse: lhr.lighthouseVersion, scores,
        fcp: metric('first-contentful-paint'), lcp: metric('largest-contentful-paint'), tbt: metric('total-blocking-time'),
        cls: metric('cumulative-layout-shift'), short_of_full: failed.slice(0, 12),
        long_tasks_ms: ((lhr.audits['long-tasks'].details || {}).items || []).slice(0, 10).map((t) => `${Math.round(t.duration)} at ${Math.round(t.startTime)} ${String(t.url).replace(/.*\//, '')}`) }));
    }
  } finally {
    await browser.close();
    server.kill();
  }
})().catch((e) => { console.error(e); process.exit(1); });
