// What the browser test and the measuring script share: a free port, Chromium on PATH, the page
// served by tools/web.sh --serve, and Chromium launched headless with WebGL through SwiftShader.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = process.env.PELINDRA_ROOT || path.resolve(__dirname, '../..');

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) {}
    }
  }
  throw new Error('no chromium on PATH (bash tools/install-deps.sh installs it)');
}

async function waitForHttp(url, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const ok = await new Promise((resolve) => {
      http.get(url, (res) => { res.resume(); resolve(res.statusCode === 200); }).on('error', () => resolve(false));
    });
    if (ok) return;
    if (Date.now() > until) throw new Error(`${url} did not answer within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// tools/web.sh --serve on a free port; { url, stop }.
async function servePage(extraArgs = [], host = '127.0.0.1') {
  const port = await freePort();
  const server = spawn('bash', [path.join(root, 'tools/web.sh'), '--serve', ...extraArgs], {
    env: { ...process.env, PORT: String(port) }, stdio: ['ignore', 'ignore', 'pipe'], detached: true,
  });
  server.stderr.resume();
  const url = `http://${host}:${port}/`;
  await waitForHttp(url + 'index.html', 30);
  return { url, stop: () => { try { process.kill(-server.pid); } catch (e) {} } };
}

function launchChromium(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// The site as the build wrote it (or a copy of one): its file names and the page's own table.
const siteDir = path.join(root, 'build/web/site');
function siteTable(dir = siteDir) {
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const m = /var site = (\{.*?\});\n/.exec(page);
  if (!m) throw new Error('the page holds no table of the site');
  return JSON.parse(m[1]);
}

module.exports = { root, servePage, launchChromium, freePort, waitForHttp, siteDir, siteTable };
