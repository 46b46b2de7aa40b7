// Keeps the site for a visit without the network, one version whole. The build names the page's
// script and style and the program's files after their content (site.cmake) and writes the list
// of every file but the page, with each file's SHA-256, here: those it keeps at once, and the
// icons that only installing the page asks for, which it keeps as they are first asked for; this
// worker's own name carries the site's key, the digest of those lists. So no cache between the host and the browser can hand a
// page another version's program, and a new version brings a new worker. On install the worker fetches the page and every listed file, checks each
// against its digest (and the page for this worker's name), and keeps them in a cache of its own
// key, all or nothing: a copy that cannot be kept whole is not kept, and the pages are told why.
// The page is fetched as its own file, index.html, not as the folder: a host without index
// documents (an object store's) answers 403 for a folder. The listed files are then answered from
// that cache first. The page is asked of the server on every visit (revalidated past the
// browser's HTTP cache), so that a new version shows at once; whatever the server answers (a 404,
// a redirect) is the answer, and only a network that fails, or takes longer than page_wait,
// brings the kept page. A visit that finds the cache gone (another app of the origin may delete
// every cache) keeps the copy again. A new worker waits until no page uses the old one, then
// deletes the old caches of this site and scope, and no other.
'use strict';
const key = '@ROESSLER_SITE_KEY@';
const worker = '@ROESSLER_WORKER@';
const files = @ROESSLER_SITE_FILES@;
const asked = @ROESSLER_SITE_ASKED@;
const scope = self.registration.scope;
const ours = 'roessler ' + scope + ' ';
const cache_name = ours + key;
// The page's own file, and its addresses; its query only chooses c.
const page_file = new URL('index.html', scope).href;
const page_paths = [new URL(scope).pathname, new URL(page_file).pathname];
const page_wait = 3000; // ms

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) {
    return b.toString(16).padStart(2, '0');
  }).join('');
}

// An answer, whole, past the browser's HTTP cache: its bytes once check(bytes) has taken them,
// kept with their type alone. name says which file a failure is about.
function fetch_whole(address, name, check) {
  return fetch(address, { cache: 'no-cache' }).catch(function () {
    throw new Error(name + ' did not arrive');
  }).then(function (response) {
    if (!response.ok)
      throw new Error(name + ' answered ' + response.status);
    const type = response.headers.get('Content-Type');
    return response.arrayBuffer().then(check).then(function (bytes) {
      return new Response(bytes, { headers: { 'Content-Type': type } });
    });
  });
}

// A listed file is the bytes that its digest says.
function listed(name, digest) {
  return function (bytes) {
    return crypto.subtle.digest('SHA-256', bytes).then(function (sum) {
      if (hex(sum) !== digest)
        throw new Error(name + ' is not the file of this version');
      return bytes;
    });
  };
}

// The page names the worker of its own version.
function this_version(bytes) {
  if (!new TextDecoder().decode(bytes).includes('data-worker="' + worker + '"'))
    throw new Error('the page is of another version');
  return bytes;
}

function keep() {
  const answers = [fetch_whole(page_file, 'the page', this_version)].concat(files.map(
    function (file) { return fetch_whole(file[0], file[0], listed(file[0], file[1])); }));
  return Promise.all(answers).then(function (responses) {
    return caches.open(cache_name).then(function (cache) {
      return Promise.all(responses.map(function (response, i) {
        return cache.put(i === 0 ? scope : new URL(files[i - 1][0], scope).href, response);
      }));
    });
  }).catch(function (error) {
    return caches.delete(cache_name).then(function () { throw error; });
  });
}

function tell(text) {
  return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (all) {
    for (const client of all)
      client.postMessage({ offline: text });
  });
}

// The pages are told the reason; they say it in their own words.
self.addEventListener('install', function (event) {
  event.waitUntil(keep().catch(function (error) {
    return tell(error.message).then(function () {
      throw error;
    });
  }));
});

// Kept again when the cache is gone; a copy that cannot be kept now is tried on the next visit.
function keep_again() {
  return caches.has(cache_name).then(function (has) {
    return has || keep().catch(function () {});
  });
}

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(ours) && name !== cache_name;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function kept(address) {
  return caches.open(cache_name).then(function (cache) { return cache.match(address); });
}

// The server's answer, whatever it is, unless the network fails or is too slow: then the kept
// page, if there is one.
function visit(request) {
  const network = fetch(request.url, { cache: 'no-cache', redirect: 'manual' });
  const in_time = Promise.race([network, new Promise(function (resolve) {
    setTimeout(resolve, page_wait, null);
  })]).catch(function () { return null; });
  return in_time.then(function (response) {
    return response || kept(scope).then(function (copy) { return copy || network; });
  });
}

// A file kept when first asked for (the icons that only installing the page asks for): the kept
// copy, or the server's, kept once it is this version's file. Whatever else the server answers
// is the answer, kept or not.
function kept_when_asked(request, file) {
  return kept(request.url).then(function (copy) {
    return copy || fetch_whole(request.url, file[0], listed(file[0], file[1])).then(
      function (response) {
        return caches.open(cache_name).then(function (cache) {
          return cache.put(request.url, response.clone());
        }).then(function () { return response; });
      }, function () { return fetch(request); });
  });
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin)
    return;
  const later = asked.find(function (file) { return new URL(file[0], scope).href === url.href; });
  if (later) {
    event.respondWith(kept_when_asked(request, later));
    return;
  }
  if (request.mode === 'navigate') {
    if (page_paths.includes(url.pathname)) {
      event.respondWith(visit(request));
      event.waitUntil(keep_again());
    }
    return;
  }
  event.respondWith(kept(request.url).then(function (copy) { return copy || fetch(request); }));
});
