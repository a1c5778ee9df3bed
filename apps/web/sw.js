// The page's service worker: keeps the page, its code and the game's packages for offline play.
// Every name but the page's own carries its content's hash, so a kept file never goes stale;
// the site's build writes the version and the files the first frame needs in.
'use strict';

const VERSION = /*PELINDRA_VERSION*/;
const CORE = /*PELINDRA_CORE*/;
const CACHE = 'pelindra-' + VERSION;

// What this version needs to start offline. The page has kept what it fetched itself by now;
// the rest comes from the server past the browser's HTTP cache, which may hold an older page
// that a server sending no Cache-Control lets it call fresh.
async function keep(cache, name) {
  if (name !== './' && await cache.match(name)) return;
  const response = await fetch(name, { cache: 'reload' });
  if (!response.ok) throw new Error(name + ': ' + response.status);
  await cache.put(name, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(['./', ...CORE].map((name) => keep(cache, name)))));
  self.skipWaiting();
});

// Every other version's cache goes once this one is in charge, and again at each visit (a page
// of an older version still open may have kept a package since).
function dropOthers() {
  return caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('pelindra-') && n !== CACHE).map((n) => caches.delete(n))));
}
self.addEventListener('activate', (event) => {
  event.waitUntil(dropOthers().then(() => self.clients.claim()));
});

// Kept files first, then the network. The page itself comes from the cache too, so a second
// visit downloads nothing; the page asks the browser to look for a new worker at each visit,
// and a new one brings its own page, which the visit after shows.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;  // usage reports go their own way
  const navigation = request.mode === 'navigate';
  if (navigation) event.waitUntil(dropOthers());
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(navigation ? './' : request).then((kept) => kept || fetch(request))));
});
