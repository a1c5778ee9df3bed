// The page's service worker: keeps the page, its code and the game's packages for offline play.
// Every name but the page's own carries its content's hash, so a kept file never goes stale;
// the site's build writes the version and the list of files in.
'use strict';

const VERSION = /*PELINDRA_VERSION*/;
const FILES = /*PELINDRA_FILES*/;
const CACHE = 'pelindra-' + VERSION;

// Taken at install from the browser's own cache where the first visit left them (the hashed
// files are immutable), so installing costs no second download.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(['./', ...FILES])));
  self.skipWaiting();
});

// An older version's cache goes once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('pelindra-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Kept files first, then the network. The page itself comes from the cache too, so a second
// visit downloads nothing; the browser checks this worker for a new version by itself, and
// a new one brings the new page with it.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;  // usage reports go their own way
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(key, { ignoreSearch: request.mode === 'navigate' }).then((kept) => kept || fetch(request))));
});
