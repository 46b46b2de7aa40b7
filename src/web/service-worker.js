// Keeps the site for a visit without the network: everything is fetched from the network first,
// so that a new version shows at once, and kept; offline, the kept copy answers. The address's
// query (?c=...) chooses the program's c, not another file: copies are kept without it.
'use strict';
const cache_name = 'roessler-@PROJECT_VERSION@';
const files = [
  './', 'index.html', 'roessler.js', 'roessler.wasm', 'manifest.webmanifest', 'roessler-16.png',
  'roessler-32.png', 'roessler-128.png', 'roessler-256.png', 'roessler-512.png',
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cache_name).then(function (cache) { return cache.addAll(files); })
    .then(function () { return self.skipWaiting(); }));
});

// Older versions' copies go; the page that installed this worker is served by it from now on.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== cache_name; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET')
    return;
  const file = new URL(event.request.url);
  file.search = '';
  event.respondWith(fetch(event.request).then(function (response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(cache_name).then(function (cache) { cache.put(file.href, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(file.href).then(function (kept) {
      return kept || Response.error();
    });
  }));
});
