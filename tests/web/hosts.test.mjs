// The site as real hosts serve it, in Chromium and Firefox: Debian's nginx (nginx.mjs), with gzip
// and max-age=86400 on every file, serving the site at its root or in a sub-folder, behind a
// caching proxy that keeps scripts and programs by path, under a strict security policy. Two
// versions of the test-only site, A and B (versions.mjs), are deployed one over the other as a
// user deploys a new release (the folder's files replaced). Each row has its own host and ports,
// so its own origin: the browser's service workers and caches of one row never meet another's.
// Offline is the host stopped: the network then fails.
//   ROESSLER_SITE=build-web/site-fixed ROESSLER_PREDICT=roessler_predict node --test hosts.test.mjs
// ROESSLER_ENGINES (chromium,firefox) picks engines; Firefox needs an X display.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { await_passes, await_picture, errors, launch, predict, wait_for } from './browser.mjs';
import { start_nginx } from './nginx.mjs';
import { make_version } from './versions.mjs';

const chosen = process.env.ROESSLER_ENGINES ? process.env.ROESSLER_ENGINES.split(',') :
  ['chromium', 'firefox'];
const query = '?c=5.7&draws=77';
let dir;
const versions = {};

before(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'roessler-hosts-'));
  for (const v of ['A', 'B']) {
    fs.mkdirSync(path.join(dir, v));
    versions[v] = make_version(process.env.ROESSLER_SITE, path.join(dir, v), v);
  }
});

after(() => fs.rmSync(dir, { recursive: true, force: true }));

// A folder of the host's own, and a version deployed into a folder of it (emptied first).
function www(name) {
  const folder = path.join(dir, name);
  fs.mkdirSync(folder);
  return folder;
}

// Each deployment's files are a second newer than the last one's, so that the host's validators
// differ between two versions as between two real releases, however quickly a row deploys them:
// nginx's ETag is the time to the second and the size, and A's page and B's have one size.
let deployed = Math.floor(Date.now() / 1000);
function deploy(version, folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.cpSync(versions[version].dir, folder, { recursive: true });
  deployed += 1;
  for (const name of fs.readdirSync(folder))
    fs.utimesSync(path.join(folder, name), deployed, deployed);
}

// Another app of the same host, with a worker and a cache of its own.
function deploy_other(folder) {
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'index.html'), '<!DOCTYPE html><title>Another app</title>' +
    '<p>Another app of this host</p><script src="app.js"></script>\n');
  fs.writeFileSync(path.join(folder, 'app.js'), "navigator.serviceWorker.register('worker.js');\n");
  fs.writeFileSync(path.join(folder, 'worker.js'), `
self.addEventListener('install', (e) => e.waitUntil(caches.open('other-app-v1')
  .then((cache) => cache.addAll(['./', 'app.js']))));
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (e) => e.respondWith(caches.match(e.request)
  .then((kept) => kept || fetch(e.request))));
`);
}

// Which version's script and WebAssembly the page runs.
const running = (page) => page.evaluate(() => [Module.version, Module.wasm_version]);
const controlled = (page) => wait_for(page, () => navigator.serviceWorker.controller !== null,
  null, 30);
const title = (page) => page.evaluate(() => document.title);
// What the page says of its copy for use offline: nothing, or why it is not kept.
const says = (page) => page.evaluate(() => {
  const offline = document.getElementById('offline');
  return offline.hidden ? '' : offline.textContent;
});
// A host name that the browsers resolve to this machine: plain HTTP under it is no secure context.
const local_name = 'roessler.test';

for (const engine of chosen)
  describe(engine, () => rows(engine));

function rows(engine) {
  let browser;

  before(async () => {
    browser = await launch(engine, { local_name });
  });

  after(() => browser.close());

  // A visit drawn by the version given, with the picture predicted; the tab stays open.
  async function drawn(url, version) {
    const page = await browser.open(url);
    await await_passes(page, 1);
    assert.deepEqual(await running(page), [version, version], url);
    assert.equal(await await_picture(page, predict(5.7, 30, 30, [77])), '', url);
    assert.deepEqual(await errors(page), [], url);
    return page;
  }

  // With the host stopped: a visit drawn by the version kept, which says nothing of its copy (its
  // registration fails offline, and it is kept all the same).
  async function from_copy(url, version) {
    const page = await drawn(url, version);
    assert.equal(await says(page), '', url);
    await page.close();
  }

  // The version visited and its copy kept; the tab closed.
  async function keep(url, version) {
    const page = await drawn(url, version);
    await controlled(page);
    await page.close();
  }

  test('in a sub-folder behind a caching proxy: A, then B, then offline B whole', async () => {
    const root = www(`${engine}-proxy`);
    const folder = path.join(root, 'apps', 'roessler');
    deploy('A', folder);
    const host = await start_nginx(root, { proxy: true });
    try {
      const url = `${host.proxy_url}apps/roessler/${query}`;
      await keep(url, 'A');
      deploy('B', folder);
      // The host is as real ones are, and its proxy keeps what the host no longer has.
      const a_program = await fetch(`${host.proxy_url}apps/roessler/${versions.A.program}`,
        { headers: { 'Accept-Encoding': 'gzip', 'Cache-Control': 'no-cache' } });
      assert.equal(a_program.status, 200);
      assert.deepEqual(['content-encoding', 'cache-control', 'x-cache']
        .map((h) => a_program.headers.get(h)), ['gzip', 'max-age=86400', 'HIT']);
      const page = await drawn(url, 'B');
      await wait_for(page, async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
        null, 30);
      await page.close();
      // B's worker takes over once A's last page has gone, which the browser may learn a moment
      // after the tab closed: asked from a page of the host outside the app's scope, which no
      // worker of the app controls, before the host stops.
      const outside = await browser.open(host.proxy_url);
      await wait_for(outside, (worker) => navigator.serviceWorker.getRegistration('apps/roessler/')
        .then((r) => !!r && !!r.active && r.active.scriptURL.endsWith(worker)),
      versions.B.worker, 30);
      await outside.close();
      await host.stop();
      await from_copy(url, 'B');
    } finally {
      await host.close();
    }
  });

  test('at the root with max-age on every file: B from the first visit after, never a mix', async () => {
    const root = www(`${engine}-root`);
    deploy('A', root);
    const host = await start_nginx(root);
    try {
      await keep(`${host.url}${query}`, 'A');
      deploy('B', root);
      // New tabs, no reload: each visit's page is asked of the host again.
      for (let i = 0; i < 2; i++)
        await (await drawn(`${host.url}${query}`, 'B')).close();
    } finally {
      await host.close();
    }
  });

  test('a host that serves .wasm as application/octet-stream runs it: the site has none', async () => {
    const root = www(`${engine}-octet`);
    deploy('A', root);
    const host = await start_nginx(root, { octet_wasm: true });
    try {
      // The WebAssembly comes inside the program's script, whose type every host knows.
      assert.deepEqual(fs.readdirSync(root).filter((name) => name.endsWith('.wasm')), []);
      await (await drawn(`${host.url}${query}`, 'A')).close();
    } finally {
      await host.close();
    }
  });

  test('a sibling copy and another app of the host keep their caches, each offline', async () => {
    const root = www(`${engine}-siblings`);
    deploy_other(path.join(root, 'other'));
    deploy('A', path.join(root, 'apps', 'roessler'));
    deploy('B', path.join(root, 'apps', 'roessler-b'));
    const host = await start_nginx(root);
    try {
      const other = await browser.open(`${host.url}other/`);
      await controlled(other);
      await other.close();
      await keep(`${host.url}apps/roessler/${query}`, 'A');
      const page = await drawn(`${host.url}apps/roessler-b/${query}`, 'B');
      await controlled(page);
      const names = await page.evaluate(() => caches.keys());
      assert.deepEqual(names.sort(), ['other-app-v1',
        `roessler ${host.url}apps/roessler-b/ ${versions.B.key}`,
        `roessler ${host.url}apps/roessler/ ${versions.A.key}`]);
      await page.close();
      await host.stop();
      await from_copy(`${host.url}apps/roessler/${query}`, 'A');
      await from_copy(`${host.url}apps/roessler-b/${query}`, 'B');
      const kept = await browser.open(`${host.url}other/`);
      assert.equal(await title(kept), 'Another app');
      await kept.close();
    } finally {
      await host.close();
    }
  });

  test('a host without index documents (its folders answer 403): kept from the page\'s own address', async () => {
    const root = www(`${engine}-no-index`);
    deploy('A', path.join(root, 'apps', 'roessler'));
    const host = await start_nginx(root, { no_index: true });
    try {
      assert.equal((await fetch(`${host.url}apps/roessler/`)).status, 403);
      const url = `${host.url}apps/roessler/index.html${query}`;
      const page = await drawn(url, 'A');
      await controlled(page);
      assert.equal(await says(page), '');
      // The manifest's start address is the page, which the host serves, not the folder.
      assert.deepEqual(await page.evaluate(async () => {
        const manifest = document.querySelector('link[rel=manifest]').href;
        const start = new URL((await (await fetch(manifest)).json()).start_url, manifest).href;
        return [start, (await fetch(start)).status];
      }), [`${host.url}apps/roessler/index.html?c=5.7`, 200]);
      await page.close();
      await host.stop();
      await from_copy(url, 'A');
    } finally {
      await host.close();
    }
  });

  test('offline while a newer version waits, the kept copy runs and says nothing of its registration', async () => {
    const root = www(`${engine}-waiting`);
    deploy('A', root);
    const host = await start_nginx(root);
    try {
      const url = `${host.url}${query}`;
      await keep(url, 'A');
      deploy('B', root);
      // B's page, open, keeps B's worker waiting: A's stays the active one.
      const b = await drawn(url, 'B');
      await wait_for(b, async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
        null, 30);
      await host.stop();
      const a = await drawn(url, 'A');
      // A's page registers A's worker again, which cannot be fetched offline; what it says (were
      // it to speak) comes within moments of its load.
      await new Promise((resolve) => setTimeout(resolve, 3000));
      assert.equal(await says(a), '');
      await a.close();
      await b.close();
    } finally {
      await host.close();
    }
  });

  test('a copy whose caches another app of the origin deleted is kept again on the next visit', async () => {
    const root = www(`${engine}-refill`);
    deploy('A', path.join(root, 'apps', 'roessler'));
    const host = await start_nginx(root);
    try {
      const url = `${host.url}apps/roessler/${query}`;
      await keep(url, 'A');
      const other = await browser.open(`${host.url}apps/`);
      assert.deepEqual(await other.evaluate(async () => {
        await Promise.all((await caches.keys()).map((name) => caches.delete(name)));
        return caches.keys();
      }), []);
      await other.close();
      const again = await drawn(url, 'A');
      await wait_for(again, async () => (await caches.keys()).length === 1, null, 30);
      await again.close();
      await host.stop();
      await from_copy(url, 'A');
    } finally {
      await host.close();
    }
  });

  test('over plain HTTP under a host name, which has no service worker, the page says so', async () => {
    const root = www(`${engine}-insecure`);
    deploy('A', root);
    const host = await start_nginx(root);
    try {
      const page = await drawn(`http://${local_name}:${new URL(host.url).port}/${query}`, 'A');
      assert.deepEqual(await page.evaluate(() => [window.isSecureContext,
        'serviceWorker' in navigator]), [false, false]);
      assert.equal(await says(page), 'Not kept for use offline: browsers keep a page only when ' +
        'it is served over HTTPS (or from this machine).');
      await page.close();
    } finally {
      await host.close();
    }
  });

  if (engine === 'chromium')
    test('each copy on one origin is an app of its own: three folders, three app ids', async () => {
      const root = www(`${engine}-apps`);
      const folders = ['', 'apps/roessler/', 'apps/roessler-b/'];
      for (const folder of folders)
        deploy('A', path.join(root, folder));
      const host = await start_nginx(root);
      try {
        const ids = [];
        for (const folder of folders) {
          const page = await drawn(`${host.url}${folder}${query}`, 'A');
          const session = await page.puppeteer.createCDPSession();
          const { appId } = await session.send('Page.getAppId');
          assert.ok(appId && appId.startsWith(`${host.url}${folder}`), `${folder}: ${appId}`);
          ids.push(appId);
          await page.close();
        }
        assert.equal(new Set(ids).size, folders.length, ids.join(' '));
      } finally {
        await host.close();
      }
    });

  test('after a visit, a 404 or a redirect is the host\'s answer, not the kept page', async () => {
    const root = www(`${engine}-gone`);
    const folder = path.join(root, 'apps', 'roessler');
    deploy('A', folder);
    const host = await start_nginx(root);
    try {
      const url = `${host.url}apps/roessler/${query}`;
      await keep(url, 'A');
      fs.rmSync(folder, { recursive: true });
      const gone = await browser.open(url);
      assert.equal(await title(gone), '404 Not Found');
      await gone.close();
      deploy('A', folder);
      fs.mkdirSync(path.join(root, 'apps', 'moved'));
      fs.writeFileSync(path.join(root, 'apps', 'moved', 'index.html'),
        '<!DOCTYPE html><title>Moved</title><p>The site has moved here.</p>\n');
      await host.restart({ redirect: ['/apps/roessler/', '/apps/moved/'] });
      const moved = await browser.open(url);
      assert.deepEqual(await moved.evaluate(() => [document.title, location.pathname]),
        ['Moved', '/apps/moved/']);
      await moved.close();
    } finally {
      await host.close();
    }
  });

  test('a strict security policy runs the page; one without WebAssembly is said in words', async () => {
    const root = www(`${engine}-policy`);
    deploy('A', root);
    const host = await start_nginx(root,
      { policy: "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'" });
    try {
      await keep(`${host.url}${query}`, 'A');
      await host.restart({ policy: "default-src 'self'" });
      const page = await browser.open(`${host.url}${query}`);
      await wait_for(page, () => document.getElementById('state').textContent !== 'Starting ...');
      assert.equal(await page.evaluate(() => document.getElementById('state').textContent),
        'This site\'s Content-Security-Policy does not let the page run WebAssembly, which its ' +
        'program is: the policy\'s script-src needs \'wasm-unsafe-eval\'.');
      await page.close();
    } finally {
      await host.close();
    }
  });
}
