'use strict';

// Keeps the game's files for offline play. scripts/web/seal-site fills in the build's name and
// its files with their hashes, so a changed site is a changed worker: the browser fetches it in
// the background, it fills a cache of its own beside the one in use, and waits. The page lets it
// take over only when it starts with no run in progress (web/offline.js); a run never has its
// files changed under it. The save lives in IndexedDB, which no cache change touches.
const BUILD = '@BUILD@';
const FILES = '@FILES@';
const CACHE = `nestward-${BUILD}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Checked with the server (a file the page has just loaded costs no second download), and each
    // must be the one this build was sealed with: a site half rewritten by a build in progress
    // fails here and is tried again on a later visit.
    await Promise.all(FILES.map(async ({ url, integrity }) => {
      const response = await fetch(new Request(url, { cache: 'no-cache', integrity }));
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      await cache.put(url, response);
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('nestward-') && name !== CACHE) await caches.delete(name);
    }
  })());
});

self.addEventListener('message', (event) => {
  // Held until the browser has the request: a worker woken for this message may be stopped
  // again as soon as its event ends.
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's arguments (?scene=GamePlay) name no other file.
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return kept || fetch(request);
  })());
});
