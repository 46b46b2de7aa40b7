// Keeps the site for a visit without the network, one version whole. The version is the site's
// key, which the build writes into this file and into the page: the page asks for the program as
// roessler.js?v=KEY and roessler.wasm?v=KEY. On install every file is fetched past the browser's
// HTTP cache into a cache of the key's name, all or nothing; the program and the other files are
// then answered from it first. A page asking for another key's program gets the network's, never
// this cache's. The page itself comes from the network, so that a new version is found at once,
// unless the network fails or takes longer than page_wait: then the kept page, which asks for the
// kept program. A new worker waits until no page uses the old one, so that no page's program is
// taken from two caches; then the old cache goes. The address's query (?c=...) chooses the
// program's c, not another file: copies are kept without it.
'use strict';
const key = '@ROESSLER_SITE_KEY@';
const cache_name = 'roessler-' + key;
const page_wait = 3000; // ms
const files = [
  './', 'index.html', 'roessler.js', 'roessler.wasm', 'manifest.webmanifest', 'roessler-16.png',
  'roessler-32.png', 'roessler-128.png', 'roessler-256.png', 'roessler-512.png',
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cache_name).then(function (cache) {
    return cache.addAll(files.map(function (file) {
      return new Request(file, { cache: 'reload' });
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== cache_name; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function kept(file) {
  return caches.open(cache_name).then(function (cache) { return cache.match(file); });
}

function network_first(request, file) {
  const network = fetch(request);
  const in_time = Promise.race([network, new Promise(function (resolve) {
    setTimeout(resolve, page_wait, null);
  })]).catch(function () { return null; });
  return in_time.then(function (response) {
    if (response && response.ok)
      return response;
    return kept(file).then(function (copy) { return copy || network; });
  });
}

function cache_first(request, file) {
  return kept(file).then(function (copy) { return copy || fetch(request); });
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin)
    return;
  const version = url.searchParams.get('v');
  if (version !== null && version !== key)
    return;
  url.search = '';
  if (request.mode === 'navigate')
    event.respondWith(network_first(request, url.href));
  else
    event.respondWith(cache_first(request, url.href));
});
