// The page offline: every file of this build is cached when the worker is
// installed, and served from the cache from then on. The page itself
// (index.html) is asked of the network first, so that a new build is seen
// at once, and taken from the cache when the network does not answer; its
// other files carry a hash of their content in their names and never
// change. A new build is a new cache: the old one goes when it starts.
'use strict';

const kCache = 'voltessa-@VOLTESSA_CACHE_VERSION@';
const kFiles = @VOLTESSA_CACHE_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('voltessa-') && k !== kCache)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own addresses: the scope, and index.html in it.
const isPage = (url) => [self.registration.scope, `${self.registration.scope}index.html`]
  .includes(url.origin + url.pathname);

async function fromNetworkFirst(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok && isPage(new URL(request.url))) await cache.put('./', response.clone());
    return response;
  } catch (failure) {
    const cached = await cache.match('./');
    if (cached) return cached;
    throw failure;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fromNetworkFirst(request));
    return;
  }
  event.respondWith(caches.match(request).then((cached) => cached || fetch(request)));
});
