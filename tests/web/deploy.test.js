// The site deployed as the README says, behind a plain static server that sends Last-Modified
// and nothing about caching, and behind nginx with the repository's configuration: a returning
// visitor plays a new build within two visits and never a mix of two builds' files, and plays
// offline after the browser's HTTP cache is gone; the worker takes charge while packages are
// still coming and keeps each as it arrives; the hair salon's package comes only when the salon
// is opened.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, launchChromium, siteDir, siteTable } = require('./support');
const { plainServer, nginxServer } = require('./servers');
const { watchPage, waitPastFrame, waitForScene, tapDesign, toSectionSelection } = require('./page');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pelindra-deploy-'));
const kDay = 24 * 3600 * 1000;
let browser;
let second;  // the folder of a second build of the site

// A second build: the same game with other code and one other picture, through the same
// site builder, so that its page, worker, code and first package all have new names.
function buildSecondSite() {
  const web = path.join(root, 'build/web');
  const cache = fs.readFileSync(path.join(web, 'CMakeCache.txt'), 'utf8');
  const assets = /^PELINDRA_WEB_ASSETS:PATH=(.*)$/m.exec(cache)[1];
  const icons = /^PELINDRA_WEB_ICONS:PATH=(.*)$/m.exec(cache)[1];
  const code = path.join(work, 'code');
  const art = path.join(work, 'assets');
  fs.mkdirSync(code);
  fs.cpSync(assets, art, { recursive: true });
  // Bytes after a JPEG's end are read by no decoder.
  fs.appendFileSync(path.join(art, 'Default.jpg'), Buffer.from('second build'));
  fs.writeFileSync(path.join(code, 'pelindra.js'), fs.readFileSync(path.join(web, 'pelindra.js'), 'utf8') + '\n// second build\n');
  // A custom section (id 0, its size, its name's size, its name) may stand anywhere in a module.
  const name = Buffer.from('second-build');
  fs.writeFileSync(path.join(code, 'pelindra.wasm'), Buffer.concat([fs.readFileSync(path.join(web, 'pelindra.wasm')),
    Buffer.from([0, name.length + 1, name.length]), name]));
  const out = path.join(work, 'site-b');
  execFileSync('python3', [path.join(root, 'tools/website.py'), '--assets', art, '--game', path.join(root, 'game'),
    '--page', path.join(root, 'apps/web'), '--build', code, '--icons', icons, '--out', out,
    '--cache', path.join(web, 'picture-cache')], { stdio: ['ignore', 'ignore', 'inherit'] });
  return out;
}

// The README's way: every new file first, the page and the worker last; old files stay. Each
// copy dated as given (a deployment keeps the build's dates), long enough ago that a browser
// would call a copy it holds fresh for days.
function deploy(from, to, when) {
  const last = (n) => /^(index\.html|sw\.js)(\.br|\.gz)?$/.test(n);
  const names = fs.readdirSync(from);
  for (const n of [...names.filter((x) => !last(x)), ...names.filter(last)]) {
    fs.copyFileSync(path.join(from, n), path.join(to, n));
    fs.utimesSync(path.join(to, n), when, when);
  }
}

// What a visit runs: its page's version, and every file of a build it fetched.
async function visit(page, url) {
  await page.goto(url);
  await waitPastFrame(page, 3);
  return page.evaluate(() => ({
    version: Module.pelindraSite.version,
    files: performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.replace(/^.*\//, ''))
      .filter((n) => /\.[0-9a-f]{12}\./.test(n)),
  }));
}
// The worker of `version` is the active one, with nothing installing or waiting behind it, and
// its files are kept.
async function newWorkerInCharge(version) {
  const registration = await navigator.serviceWorker.getRegistration();
  return !!registration && !!registration.active && registration.active.state === 'activated' &&
    !registration.installing && !registration.waiting && caches.has('pelindra-' + version);
}
// Asked again and again from here: the page's own polling would not wait for the answer.
async function untilNewWorkerInCharge(page, version, ms) {
  for (const until = Date.now() + ms; !(await page.evaluate(newWorkerInCharge, version));) {
    if (Date.now() > until) throw new Error(`the worker of ${version} was not in charge within ${ms / 1000} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
// The build the visit played, whichever it is, is the only one it fetched from.
function assertOneBuild(seen, builds) {
  const build = builds.find((b) => b.version === seen.version);
  assert.ok(build, `the page is of no deployed build (${seen.version})`);
  const own = [build.js, build.wasm, ...build.packages.map((p) => p.file)];
  for (const f of seen.files) if (/\.(js|wasm|pack)$/.test(f)) assert.ok(own.includes(f), `${f} is not of the page's build ${seen.version}`);
  return build;
}

test.before(async () => {
  browser = await launchChromium();
  second = buildSecondSite();
});
test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const servers = [['a plain static server', plainServer], ['nginx', nginxServer]];

for (const [kind, serve] of servers) {
  test(`${kind}: a returning visitor plays the new build within two visits, never a mix, and offline after the HTTP cache is gone`, async () => {
    const dir = fs.mkdtempSync(path.join(work, 'served-'));
    const first = siteTable(siteDir), next = siteTable(second);
    assert.notEqual(first.version, next.version);
    deploy(siteDir, dir, new Date(Date.now() - 60 * kDay));
    const server = await serve(dir);
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
    const problems = [];
    const fresh = async () => {
      for (const p of context.pages()) await p.close();
      const page = await context.newPage();
      watchPage(page, problems);
      return page;
    };
    try {
      let page = await fresh();
      assert.equal((await visit(page, server.url)).version, first.version);
      await page.evaluate(() => Module.pelindraPackages.whenAllIn());
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });

      deploy(second, dir, new Date(Date.now() - 30 * kDay));
      // The first visit after: either build, whole. Its worker finds the new one meanwhile.
      page = await fresh();
      const after = assertOneBuild(await visit(page, server.url), [first, next]);
      // Waited for by what it leaves, not by the page's controllerchange: on a busy machine the
      // new worker can take charge before the page's document exists to hear it.
      if (after === first) await untilNewWorkerInCharge(page, next.version, 60000);
      // The second: the new build.
      page = await fresh();
      const seen = await visit(page, server.url);
      assert.equal(seen.version, next.version, 'the second visit after the update still plays the old build');
      assertOneBuild(seen, [next]);
      await page.evaluate(() => Module.pelindraPackages.whenAllIn());

      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.clearBrowserCache');
      await context.setOffline(true);
      page = await fresh();
      assert.equal((await visit(page, server.url)).version, next.version);
      await toSectionSelection(page);
      await tapDesign(page, 550, 300);  // the dress-up room
      await waitForScene(page, 'Dressup');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test(`${kind}: the worker takes charge while packages are coming, and each is kept as it arrives`, async () => {
    const dir = fs.mkdtempSync(path.join(work, 'served-'));
    deploy(siteDir, dir, new Date(Date.now() - 60 * kDay));
    // The packages after the makeover's never come: the visitor leaves before they would.
    const site = siteTable(dir);
    const gone = site.packages.filter((p) => ['MakeUp', 'Dressup'].includes(p.name));
    for (const p of gone) for (const f of fs.readdirSync(dir).filter((n) => n.startsWith(p.file))) fs.unlinkSync(path.join(dir, f));
    const server = await serve(dir);
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
    try {
      let page = await context.newPage();
      await page.goto(server.url);
      await waitPastFrame(page, 3);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      await page.waitForFunction(() => Module.pelindraPackages.progress().MakeOver.done, null, { timeout: 60000 });
      const makeover = site.packages.find((p) => p.name === 'MakeOver').file;
      await page.waitForFunction((f) => caches.match(f).then((r) => !!r), makeover, { timeout: 30000 });
      assert.equal(await page.evaluate(() => Module.pelindraPackages.progress().Dressup.done), false);

      await context.setOffline(true);
      await page.close();
      page = await context.newPage();
      const problems = [];
      watchPage(page, problems);
      await page.goto(server.url);
      await waitPastFrame(page, 3);
      await toSectionSelection(page);
      await tapDesign(page, 350, 720);  // the makeover
      await waitForScene(page, 'MakeOver');
      assert.deepEqual(problems.filter((p) => !/Failed to load resource/.test(p)), []);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test(`${kind}: the hair salon's package comes only when the salon is opened`, async () => {
    const dir = fs.mkdtempSync(path.join(work, 'served-'));
    deploy(siteDir, dir, new Date(Date.now() - 60 * kDay));
    const server = await serve(dir);
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
    const asked = [];
    context.on('request', (r) => { const m = /\/([A-Za-z_]+)\.[0-9a-f]{12}\.pack$/.exec(r.url()); if (m) asked.push(m[1]); });
    const problems = [];
    try {
      let page = await context.newPage();
      watchPage(page, problems);
      await page.goto(server.url);
      await waitPastFrame(page, 3);
      await page.evaluate(() => Module.pelindraPackages.whenAllIn());
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      assert.ok(!asked.includes('hair_sallon'), asked.join(' '));
      assert.ok(asked.includes('Dressup'), asked.join(' '));

      // The address may open it: its files first, then the salon.
      await page.goto(server.url + '?scene=hair_sallon');
      await waitForScene(page, 'hair_sallon', 60);
      assert.ok(asked.includes('hair_sallon'), asked.join(' '));
      assert.equal(await page.evaluate(() => Module.pelindraPackages.progress().hair_sallon.done), true);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await server.stop();
    }
  });
}
