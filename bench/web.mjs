// The web build's speed in each browser engine, as rows of scripts/bench's table (Chromium headless
// with SwiftShader; Firefox and WebKitGTK on the X display with Mesa's llvmpipe), and in Chromium
// again with its CPU slowed 4 and 6 times (DevTools' throttling: a mid-range and a slow phone):
//   pass            a drawing pass, from the start of the display callback until the canvas holds
//                   its picture (a one-pixel read waits for it), median of 21 passes turned by the
//                   arrow key; beside the native pass that scripts/bench measures in the same run
//   load            from navigation to the end of the first pass, median of 5 loads after a
//                   first one not counted (in Chromium taken in turn with the peer's), and in
//                   Chromium where that time goes: the program's script (which carries the
//                   WebAssembly) received, the runtime ready, main returned, the first pass begun,
//                   and the page first painted (after the first pass where it waited for it)
//   key to frame    from just before the key is sent until its pass has drawn, median of 21
// and, in Chromium at 1x, 4x and 6x, the same figures for the peer, and the first picture as the
// screen shows it for both (bench/peer/index.html: the plain
// JavaScript page of the same trajectory, drawn with one WebGL call, that small attractor sites
// write by hand), with their ranges, and the product's over the peer's; and in Chromium a first
// visit to each on a slow network (DevTools' Slow 3G, from a server without compression, in a
// browser context of its own: nothing cached, no worker), to the end of the first pass; and
// first visits from three hosts (Python's http.server, nginx with gzip, nginx with brotli over
// HTTPS) on Slow 3G and on 4 Mbit/s, to the product and to the peer with its script a file of its
// own, the first picture seen on the screen (docs/performance.md).
// And the bytes that the deployable site's page needs before its first picture: the page, its
// style and its scripts, as they are and as brotli (quality 11) carries them.
//   node bench/web.mjs SITE [--deployed DIR] [--quick] [--native-ms MS]
//   (SITE: build-web/site-fixed; DIR: build-web/site)
// ROESSLER_ENGINES (chromium,firefox,webkit) picks engines.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { await_keys, await_lit, await_passes, engines, launch, passes, serve } from '../tests/web/browser.mjs';
import { PredefinedNetworkConditions } from '../tests/web/engines.mjs';
import { start_nginx } from '../tests/web/nginx.mjs';

const args = process.argv.slice(2);
const site_dir = args[0];
const quick = args.includes('--quick');
const at = args.indexOf('--native-ms');
const native_ms = at >= 0 ? Number(args[at + 1]) : NaN;
const deployed_at = args.indexOf('--deployed');
const deployed = deployed_at >= 0 ? args[deployed_at + 1] : null;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
// A median in ms, with the range.
const spread = (v) => `${median(v).toFixed(0)} ms (${Math.min(...v).toFixed(0)}–` +
  `${Math.max(...v).toFixed(0)})`;

function row(figure, measured, target = '', met = null) {
  const verdict = met === null ? '' : met ? 'ok' : 'MISS';
  console.log(`| ${figure.padEnd(52)} | ${measured.padEnd(22)} | ${target.padEnd(16)} | ${verdict.padEnd(4)} |`);
}

// A page in Chromium with its CPU slowed rate times from before its navigation.
async function open(browser, url, rate) {
  if (rate === 1)
    return browser.open(url);
  const page = await browser.open('about:blank');
  await page.puppeteer.emulateCPUThrottling(rate);
  await page.puppeteer.goto(url);
  return page;
}

// The moments of a load, in ms from navigation.
function moments(page) {
  return page.evaluate(async () => {
    const received = (file) => performance.getEntriesByType('resource')
      .find((e) => file.test(new URL(e.name).pathname)).responseEnd;
    // Told once the paint has reached the screen, after the frame that made it.
    const painted = await new Promise((resolve) => new PerformanceObserver((list) => {
      const paint = list.getEntriesByName('first-paint')[0];
      if (paint)
        resolve(paint.startTime);
    }).observe({ type: 'paint', buffered: true }));
    return {
      'script received': received(/\/roessler-[0-9a-f]+\.js$/),
      'runtime ready': Module.marks.runtime,
      'main returned': Module.marks.main,
      'first pass begun': Module.passes[0][0],
      'page first painted': painted,
    };
  });
}

// Five loads of each page, taken in turn (one of each, five times over), so that the machine's
// drift over the run weighs on every page alike, after one load of each that is not counted: the
// browser's first page of a run comes from a cold start. Each load from navigation to the end of
// its first pass, and where its time went (steps: the product's test-only build tells, in
// Chromium).
async function load_pages(browser, pages, rate) {
  const figures = pages.map(() => ({ loads: [], steps: [] }));
  for (let i = -1; i < (quick ? 1 : 5); i++) {
    for (const [n, { url, steps }] of pages.entries()) {
      const page = await open(browser, url, rate);
      await await_passes(page, 1);
      if (i >= 0) {
        figures[n].loads.push((await passes(page))[0][1]);
        if (browser.name === 'chromium' && steps)
          figures[n].steps.push(await moments(page));
      }
      await page.close();
    }
  }
  return figures;
}

// The first picture of each page as the screen shows it (await_lit), from just before its
// navigation, loads taken in turn as above: the page's own clock reads the end of its first pass,
// which the compositor may show a frame or more later.
async function seen_loads(browser, urls, rate) {
  const seen = urls.map(() => []);
  for (let i = -1; i < (quick ? 1 : 5); i++) {
    for (const [n, url] of urls.entries()) {
      const page = await browser.open('about:blank');
      if (rate !== 1)
        await page.puppeteer.emulateCPUThrottling(rate);
      const since = Date.now();
      const going = page.puppeteer.goto(url);
      const lit = await await_lit(page.puppeteer, since);
      await going;
      if (i >= 0)
        seen[n].push(lit);
      await page.close();
    }
  }
  return seen;
}

// A page's passes and key to frame, turned by the arrow key, with the figures of its loads.
async function measure(browser, url, rate, { loads, steps }) {
  const page = await open(browser, url, rate);
  await await_keys(page);
  const keys = [];
  for (let k = 0; k < (quick ? 3 : 21); k++) {
    const sent = await page.evaluate(() => performance.now());
    await page.press('ArrowLeft');
    await await_passes(page, k + 2);
    keys.push((await passes(page))[k + 1][1] - sent);
  }
  const pass = median((await passes(page)).slice(1).map(([start, end]) => end - start));
  await page.close();
  const step = {};
  for (const name of steps.length ? Object.keys(steps[0]) : [])
    step[name] = median(steps.map((s) => s[name]));
  return { pass, load: median(loads), loads, key: median(keys), keys, step };
}

// First visits on DevTools' Slow 3G, each in a browser context of its own, the product's and the
// peer's in turn: from navigation to the end of the first pass, in ms.
async function first_visits(browser, urls) {
  const loads = urls.map(() => []);
  for (let i = 0; i < (quick ? 1 : 3); i++) {
    for (const [n, url] of urls.entries()) {
      const context = await browser.puppeteer.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.emulateNetworkConditions(PredefinedNetworkConditions['Slow 3G']);
        await page.goto(url, { timeout: 120000 });
        await page.waitForFunction(() => window.Module && Module.passes && Module.passes.length > 0,
          { timeout: 120000 });
        loads[n].push(await page.evaluate(() => Module.passes[0][1]));
      } finally {
        await context.close();
      }
    }
  }
  return loads;
}

// The peer as a host with a strict security policy needs it, its script a file of its own
// (peer.js), made from bench/peer/index.html in the folder dir.
function peer_with_file(dir) {
  const page = fs.readFileSync(new URL('./peer/index.html', import.meta.url), 'utf8');
  const [whole, script] = page.match(/<script>\n([\s\S]*?)<\/script>/);
  fs.mkdirSync(dir);
  fs.writeFileSync(path.join(dir, 'peer.js'), script);
  fs.writeFileSync(path.join(dir, 'index.html'), page.replace(whole, '<script src="peer.js"></script>'));
  return dir;
}

// Python's http.server on the folder root, on a port that it chooses: a static host that
// compresses nothing. Resolves to { url, close() }.
async function python_server(root) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
    '--directory', root], { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/port (\d+)/);
      if (found)
        resolve(found[1]);
    });
    server.on('exit', () => reject(new Error('python3 -m http.server ended')));
  });
  return { url: `http://127.0.0.1:${port}/`, close: async () => { server.kill(); } };
}

// The networks of a first visit: DevTools' Slow 3G, and a 4 Mbit/s link with 20 ms of latency.
const networks = {
  'Slow 3G': PredefinedNetworkConditions['Slow 3G'],
  '4 Mbit/s': { download: 4e6 / 8, upload: 4e6 / 8, latency: 20 },
};
// What the product may take, over the peer's, on each network and host (none: not asked).
const goals = {
  'Slow 3G, no compression': 1.2, 'Slow 3G, gzip': 1.1, 'Slow 3G, brotli': 1.1,
  '4 Mbit/s, no compression': 1.5,
};

// First visits to the product and to the peer whose script is a file of its own, in turn, each in
// a browser context of its own (nothing cached, no worker), on each network from each host: the
// first picture seen from outside the page (await_lit), in ms from just before the navigation.
async function network_visits(browser, hosts) {
  for (const [network, conditions] of Object.entries(networks)) {
    for (const host of hosts) {
      const loads = [[], []];
      for (let i = 0; i < (quick ? 1 : 3); i++) {
        for (const [n, url] of [host.product, host.peer].entries()) {
          const context = await browser.puppeteer.createBrowserContext();
          try {
            const page = await context.newPage();
            await page.setViewport({ width: 1000, height: 900, deviceScaleFactor: 1 });
            await page.emulateNetworkConditions(conditions);
            const since = Date.now();
            const going = page.goto(url, { timeout: 120000 });
            loads[n].push(await await_lit(page, since));
            await going;
          } finally {
            await context.close();
          }
        }
      }
      const name = `${network}, ${host.name}`;
      const ratio = median(loads[0]) / median(loads[1]);
      row(`chromium, ${name}: first picture seen`, `${spread(loads[0])}`);
      row(`chromium, ${name}: the peer's (script a file)`, `${spread(loads[1])}`);
      row(`chromium, ${name}: product / peer`, ratio.toFixed(2),
        goals[name] ? `<= ${goals[name].toFixed(2)}` : '', goals[name] ? ratio <= goals[name] : null);
    }
  }
}

// The peer's figures in the same run, and the product's over the peer's: on a phone's CPU the
// first picture no later than the peer's, and a key's frame in half the peer's time.
function compare(name, product, peer_figures, seen, rate) {
  row(`${name}: the product's first picture`, spread(product.loads));
  row(`${name}: the product's key to frame`, spread(product.keys));
  row(`${name}: the peer's first picture`, spread(peer_figures.loads));
  row(`${name}: the peer's key to frame`, spread(peer_figures.keys));
  const first = product.load / peer_figures.load, key = product.key / peer_figures.key;
  row(`${name}: first picture, product / peer`, first.toFixed(2), rate === 1 ? '' : '<= 1.00',
    rate === 1 ? null : first <= 1);
  row(`${name}: key to frame, product / peer`, key.toFixed(2), '<= 0.50', key <= 0.5);
  row(`${name}: the product's first picture seen`, spread(seen[0]));
  row(`${name}: the peer's first picture seen`, spread(seen[1]));
  const shown = median(seen[0]) / median(seen[1]);
  row(`${name}: first picture seen, product / peer`, shown.toFixed(2), rate === 1 ? '' : '<= 1.00',
    rate === 1 ? null : shown <= 1);
}

// The product and the peer whose script is a file of its own, side by side in one folder, from a
// static host that compresses nothing, from nginx with gzip, and from nginx with brotli over
// HTTPS (where browsers ask for it), each visited on each network.
async function visits_from_hosts() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'roessler-bench-hosts-'));
  const started = [];
  try {
    fs.symlinkSync(path.resolve(site_dir), path.join(dir, 'product'));
    peer_with_file(path.join(dir, 'peer'));
    const browser = await launch('chromium', { any_certificate: true });
    try {
      const hosts = [];
      for (const [name, start] of [['no compression', () => python_server(dir)],
        ['gzip', () => start_nginx(dir)], ['brotli', () => start_nginx(dir, { brotli: true, tls: true })]]) {
        const host = await start();
        started.push(host);
        hosts.push({ name, product: `${host.url}product/?c=5&draws=16384`, peer: `${host.url}peer/?c=5&draws=16384` });
      }
      await network_visits(browser, hosts);
    } finally {
      await browser.close();
    }
  } finally {
    await Promise.all(started.map((host) => host.close()));
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page and the style and scripts it names: all that its first picture waits for.
function bytes_before_picture(dir) {
  const page = fs.readFileSync(path.join(dir, 'index.html'));
  const files = [...page.toString().matchAll(/<(?:link rel="stylesheet" href|script[^>]* src)="([^"]+)"/g)]
    .map((found) => fs.readFileSync(path.join(dir, found[1])));
  let raw = 0, brotli = 0;
  for (const bytes of [page, ...files]) {
    raw += bytes.length;
    brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  row(`the site: bytes before the first picture (${files.length + 1} files)`, String(raw), '<= 60000',
    raw <= 60000);
  row('the site: the same with brotli', String(brotli), '<= 25000', brotli <= 25000);
}

if (deployed)
  bytes_before_picture(deployed);
const site = await serve(site_dir);
const peer = await serve(new URL('./peer/', import.meta.url).pathname);
const url = `${site.url}?c=5&draws=16384`;
const peer_url = `${peer.url}?c=5&draws=16384`;
const renderer = { chromium: 'SwiftShader', firefox: 'llvmpipe', webkit: 'llvmpipe' };
try {
  for (const engine of process.env.ROESSLER_ENGINES ? process.env.ROESSLER_ENGINES.split(',') : engines) {
    const browser = await launch(engine);
    try {
      row(`${engine}: ${browser.version}, ${renderer[engine]}`, '');
      for (const rate of engine === 'chromium' ? [1, 4, 6] : [1]) {
        const pages = [{ url, steps: true }];
        if (engine === 'chromium')
          pages.push({ url: peer_url, steps: false });
        const loaded = await load_pages(browser, pages, rate);
        const figures = await measure(browser, url, rate, loaded[0]);
        const { pass, load, key, step } = figures;
        const name = rate === 1 ? engine : `${engine} at CPU / ${rate}`;
        row(`${name} pass, c = 5`, `${pass.toFixed(1)} ms`, rate === 1 ? '<= 100 ms' : '',
          rate === 1 ? pass <= 100 : null);
        if (Number.isFinite(native_ms) && rate === 1)
          row(`${name} pass / real pass on Xvfb`, (pass / native_ms).toFixed(2), '<= 3.00',
            pass <= 3 * native_ms);
        row(`${name}: page load to first picture, c = 5`, `${load.toFixed(0)} ms`, '<= 1000 ms',
          load <= 1000);
        for (const [what, ms] of Object.entries(step))
          row(`${name}:   ${what}`, `at ${ms.toFixed(0)} ms`);
        row(`${name}: key to frame, c = 5`, `${key.toFixed(1)} ms`, rate === 1 ? '' : '<= 100 ms',
          rate === 1 ? null : key <= 100);
        if (engine === 'chromium')
          compare(name, figures, await measure(browser, peer_url, rate, loaded[1]),
            await seen_loads(browser, [url, peer_url], rate), rate);
      }
      if (engine === 'chromium') {
        const [product, peer_loads] = await first_visits(browser, [url, peer_url]);
        row('chromium on Slow 3G: the product\'s first visit', spread(product));
        row('chromium on Slow 3G: the peer\'s first visit', spread(peer_loads));
        row('chromium on Slow 3G: first visit, product / peer',
          (median(product) / median(peer_loads)).toFixed(2));
        await visits_from_hosts();
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  site.server.close();
  peer.server.close();
}
