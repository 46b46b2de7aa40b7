// For the browser tests and the benchmark, in each engine of engines.mjs: a static server for a
// site folder, the page's texts and timed passes, the canvas's pixels from real screenshots, and
// the pictures that the program predicts for them.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { PNG } from 'pngjs';

import { wait_for } from './engines.mjs';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the folder root on 127.0.0.1, on a free port, as a static server does: a path names a
// file under root, a folder's path its index.html. Resolves to { server, url, requests }, the
// last listing the addresses asked for. What it answers can be changed as it runs:
//   site.root = other   another folder from now on (another version of the site deployed)
//   site.cut = name     every request for a file of that name is cut off
//   site.stall = true   no request is answered
export async function serve(root) {
  const site = { root, requests: [], cut: null, stall: false };
  const server = http.createServer((req, res) => {
    site.requests.push(req.url);
    let file = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (file.endsWith('/'))
      file += 'index.html';
    if (site.stall)
      return;
    if (path.basename(file) === site.cut) {
      req.socket.destroy();
      return;
    }
    const answer = (status, headers, data) => {
      res.writeHead(status, headers);
      res.end(data);
    };
    if (path.normalize(file) !== file)
      return answer(400, {});
    fs.readFile(path.join(site.root, file), (err, data) => {
      if (err)
        return answer(404, {});
      answer(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }, data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return Object.assign(site, { server, url: `http://127.0.0.1:${server.address().port}/` });
}

// Stops a server of serve's, cutting what it still holds open.
export function stop(site) {
  return new Promise((resolve) => {
    site.server.close(resolve);
    site.server.closeAllConnections();
  });
}

export { engines, launch, wait_for } from './engines.mjs';

// The page's text beneath the canvas: the program's output, and what the page says of it.
export function texts(page) {
  return page.evaluate(() => ({
    output: document.getElementById('output').textContent,
    state: document.getElementById('state').textContent,
  }));
}

// The drawing passes timed so far by the test-only build, as [start, end] in ms.
export function passes(page) {
  return page.evaluate(() => (window.Module && Module.passes || []).slice());
}

export function await_passes(page, n, seconds = 10) {
  return wait_for(page, (k) => window.Module && Module.passes && Module.passes.length >= k, n,
    seconds);
}

// The first picture drawn and the picture (the canvas) focused, which the page does once that
// frame is done, after the pass: what a user finds before the first key. A key sent in between
// reaches the page, not the program.
export async function await_keys(page) {
  await await_passes(page, 1);
  await wait_for(page, () => document.activeElement.id === 'canvas');
}

// The page's uncaught errors, as the test-only build gathers them.
export function errors(page) {
  return page.evaluate(() => (window.Module && Module.errors || []).slice());
}

// The canvas as the screen shows it, cut from a screenshot of the viewport at the canvas's box:
// { w, h, data } with 4 bytes (RGBA) a pixel. The page is scrolled to its top first, where the
// canvas is in view whole (Firefox's screenshot of a scrolled page starts at the page's top, not
// the viewport's). (WebKit's screenshot of the canvas element alone comes back with its top rows
// black.)
export async function canvas_picture(page, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    await scroll_to_top(page);
    const box = await canvas_box(page);
    const png = PNG.sync.read(await page.screenshot());
    const [x, y, w, h] = box;
    const whole = x >= 0 && y >= 0 && x + w <= png.width && y + h <= png.height;
    // A scroll that the page started itself (Firefox scrolls a field it focuses into view, a
    // frame or more later) may land between the box and the screenshot: then the box read
    // again differs, and the picture is taken again.
    if (whole && String(await canvas_box(page)) === String(box)) {
      const data = Buffer.alloc(4 * w * h);
      for (let row = 0; row < h; row++)
        png.data.copy(data, 4 * row * w, 4 * ((y + row) * png.width + x),
          4 * ((y + row) * png.width + x + w));
      return { w, h, data };
    }
    if (Date.now() > end)
      throw new Error(`the canvas (${box}) is not all in view (${png.width}x${png.height})`);
  }
}

async function scroll_to_top(page) {
  const scrolled = await page.evaluate(() => {
    const y = window.scrollY;
    window.scrollTo({ top: 0, left: 0, behavior: 'instant' });
    return y !== 0;
  });
  // Two frames for the screen to show the scroll.
  if (scrolled)
    await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))));
}

// The canvas's box in the screenshot's pixels.
function canvas_box(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const k = window.devicePixelRatio;
    return [r.left * k, r.top * k, r.width * k, r.height * k].map(Math.round);
  });
}

function is_black(picture) {
  return picture.data.every((v, i) => i % 4 === 3 || v === 0);
}

// Takes screenshots until the canvas shows black or seconds pass (the screen follows the page a
// frame or more later); whether it did.
export async function await_black(page, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (is_black(await canvas_picture(page)))
      return true;
    if (Date.now() > end)
      return false;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Takes screenshots of the viewport until the canvas's box shows its black and something drawn on
// it, as a person would see the picture come, whatever the page's own clock says (before the
// page's first paint the box is the blank page's white; then the canvas's black); resolves to the
// time of the first such screenshot, in ms since since (a Date.now()), while the page may still
// be loading (no canvas yet, or a navigation replacing the document: it tries again).
// Screenshots come some tens of ms apart, which bounds the figure's resolution.
export async function await_lit(page, since, seconds = 120) {
  const end = since + seconds * 1000;
  for (;;) {
    const box = await canvas_box(page).catch(() => null);
    if (box && box[2] > 0 && box[3] > 0) {
      const png = PNG.sync.read(Buffer.from(await page.screenshot()));
      const [x, y] = box, w = Math.min(box[2], png.width - x), h = Math.min(box[3], png.height - y);
      let black = false, drawn = false;
      for (let row = 0; row < h; row++)
        for (let i = 4 * ((y + row) * png.width + x), last = i + 4 * w; i < last; i += 4) {
          const top = Math.max(png.data[i], png.data[i + 1], png.data[i + 2]);
          black ||= top === 0;
          drawn ||= top > 32 && top < 255;
        }
      if (black && drawn)
        return Date.now() - since;
    }
    if (Date.now() > end)
      throw new Error(`no picture on the screen within ${seconds} s`);
  }
}

function read_ppm(bytes, at) {
  const header = bytes.subarray(at, at + 32).toString('latin1').match(/^P6\n(\d+) (\d+)\n255\n/);
  const w = Number(header[1]), h = Number(header[2]), start = at + header[0].length;
  return { w, h, rgb: bytes.subarray(start, start + 3 * w * h), end: start + 3 * w * h };
}

// The picture for c after the draws, from the view (theta, phi): { w, h, rgb, alt }.
export function predict(c, theta, phi, draws) {
  const out = execFileSync(process.env.ROESSLER_PREDICT,
    [String(c), String(theta), String(phi), draws.join(',')], { maxBuffer: 1 << 24 });
  const first = read_ppm(out, 0), second = read_ppm(out, first.end);
  return { w: first.w, h: first.h, rgb: first.rgb, alt: second.rgb };
}

// How got differs from want, in a few words; empty when they match: each component of each
// pixel equals the prediction's nearest rounding or its other one, as on the desktop.
export function picture_diff(got, want) {
  if (got.w !== want.w || got.h !== want.h)
    return `size ${got.w}x${got.h}, want ${want.w}x${want.h}`;
  let n = 0, first = '';
  for (let p = 0; p < got.w * got.h; p++) {
    let same = true;
    for (let i = 0; i < 3; i++) {
      const g = got.data[4 * p + i];
      same &&= g === want.rgb[3 * p + i] || g === want.alt[3 * p + i];
    }
    if (!same && n++ === 0) {
      const hex = (a, k) => [0, 1, 2].map((i) => a[k + i].toString(16).padStart(2, '0')).join('');
      first = `first at (${p % got.w}, ${Math.floor(p / got.w)}): ${hex(got.data, 4 * p)}, ` +
        `want ${hex(want.rgb, 3 * p)}`;
    }
  }
  return n ? `${n} pixels differ; ${first}` : '';
}

// Takes screenshots until one matches want or seconds pass; returns the last difference.
export async function await_picture(page, want, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const diff = picture_diff(await canvas_picture(page), want);
    if (diff === '' || Date.now() > end)
      return diff;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const axe_source = fs.readFileSync(
  new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');

// axe-core's findings in the page for the rules of WCAG 2.0 and 2.1, levels A and AA, each as
// "rule: the elements"; empty when there are none.
export function accessibility_violations(page) {
  return page.evaluate(async (source) => {
    if (!window.axe)
      (0, eval)(source);
    const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
    const { violations } = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, axe_source);
}
