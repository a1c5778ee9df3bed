// The servers a deployed site meets, for the deployment tests: a plain static server that sends
// Last-Modified and nothing about caching (Python's http.server, as many hosts), and Debian's
// nginx with the repository's own configuration, each on a free loopback port, started and
// stopped by the test as whoever runs it.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, freePort, waitForHttp } = require('./support');

const kNginx = '/usr/sbin/nginx';
const kBrotliModule = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';

function started(child, url, stop) {
  let log = '';
  child.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
  return waitForHttp(url + 'index.html', 30).then(() => ({ url, stop, log: () => log }),
    (e) => { stop(); throw new Error(`${e.message}\n${log}`); });
}

async function plainServer(dir) {
  const port = await freePort();
  const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  return started(child, `http://127.0.0.1:${port}/`, () => child.kill());
}

// nginx in the foreground, one process, everything it writes in a folder of its own.
async function nginxServer(dir) {
  for (const f of [kNginx, kBrotliModule])
    if (!fs.existsSync(f)) throw new Error(`${f} is missing (bash tools/install-deps.sh installs nginx and its brotli module)`);
  const port = await freePort();
  const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'pelindra-nginx-'));
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
    .map((t) => `  ${t}_temp_path ${path.join(prefix, t)};`).join('\n');
  fs.writeFileSync(path.join(prefix, 'nginx.conf'), `load_module ${kBrotliModule};
daemon off;
master_process off;
pid ${path.join(prefix, 'nginx.pid')};
error_log stderr warn;
events { worker_connections 128; }
http {
  access_log off;
${temp}
  server {
    listen 127.0.0.1:${port};
    root ${dir};
    include ${path.join(root, 'apps/web/nginx/pelindra.conf')};
  }
}
`);
  const child = spawn(kNginx, ['-p', prefix, '-c', path.join(prefix, 'nginx.conf'), '-e', 'stderr'],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  const exited = new Promise((r) => child.on('exit', r));
  return started(child, `http://127.0.0.1:${port}/`, async () => {
    child.kill();
    await exited;
    fs.rmSync(prefix, { recursive: true, force: true });
  });
}

module.exports = { plainServer, nginxServer };
