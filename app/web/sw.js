// The page's service worker: it keeps this version's files in a cache of its own name and
// answers from it, so the game opens without a network (and then shows its own offline
// screen). app/web/stamp.py writes the files' names, each named by a digest of its contents,
// and the version, a digest of those names: a new build is a new worker with a new set of
// files, installed on the next visit; it takes over and drops the old version's cache, so a
// page never runs files of two builds.
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'xmaspark-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('xmaspark-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? 'index.html' : request, {ignoreSearch: page}))
    .then((kept) => kept || fetch(request)));
});
