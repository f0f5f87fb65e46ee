'use strict';
// The page's service worker: keeps every file of the site in a cache named
// for this build, so that the page opens with no server once visited. A new
// build brings a new worker (its version differs), which fills its own cache
// and deletes the old build's.
const kVersion = '@SITE_VERSION@';
const kFiles = [@SITE_FILES@];
const kCache = `lukomorye-${kVersion}`;

// Fetched from the server, not from the browser's own cache, which may hold
// the files of the build before.
self.addEventListener('install', (event) => {
  const requests = ['./', ...kFiles].map((file) => new Request(file, {cache: 'reload'}));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cached file if there is one, else the server's.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((cached) => cached || fetch(event.request)));
});
