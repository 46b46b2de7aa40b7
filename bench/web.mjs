// The web build's speed in each browser engine, as rows of scripts/bench's table (Chromium headless
// with SwiftShader; Firefox and WebKitGTK on the X display with Mesa's llvmpipe):
//   pass            a drawing pass, from the start of the display callback until the canvas holds
//                   its picture (a one-pixel read waits for it), median of 21 passes turned by the
//                   arrow key; beside the native pass that scripts/bench measures in the same run
//   load            from navigation to the end of the first pass, median of 5 loads
//   key to frame    from just before the key is sent until its pass has drawn, median of 21
//   node bench/web.mjs SITE [--quick] [--native-ms MS]    (SITE: build-web/site-fixed)
import { await_passes, engines, launch, passes, serve } from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
const site_dir = args[0];
const quick = args.includes('--quick');
const at = args.indexOf('--native-ms');
const native_ms = at >= 0 ? Number(args[at + 1]) : NaN;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

function row(figure, measured, target = '', met = null) {
  const verdict = met === null ? '' : met ? 'ok' : 'MISS';
  console.log(`| ${figure.padEnd(52)} | ${measured.padEnd(22)} | ${target.padEnd(16)} | ${verdict.padEnd(4)} |`);
}

async function measure(browser, url) {
  const loads = [];
  for (let i = 0; i < (quick ? 1 : 5); i++) {
    const page = await browser.open(url);
    await await_passes(page, 1);
    loads.push((await passes(page))[0][1]);
    await page.close();
  }

  const page = await browser.open(url);
  await await_passes(page, 1);
  const keys = [];
  for (let k = 0; k < (quick ? 3 : 21); k++) {
    const sent = await page.evaluate(() => performance.now());
    await page.press('ArrowLeft');
    await await_passes(page, k + 2);
    keys.push((await passes(page))[k + 1][1] - sent);
  }
  const pass = median((await passes(page)).slice(1).map(([start, end]) => end - start));
  await page.close();
  return { pass, load: median(loads), key: median(keys) };
}

const site = await serve(site_dir);
const url = `${site.url}?c=5&draws=16384`;
const renderer = { chromium: 'SwiftShader', firefox: 'llvmpipe', webkit: 'llvmpipe' };
try {
  for (const engine of engines) {
    const browser = await launch(engine);
    try {
      const { pass, load, key } = await measure(browser, url);
      row(`${engine}: ${browser.version}, ${renderer[engine]}`, '');
      row(`${engine} pass, c = 5`, `${pass.toFixed(1)} ms`, '<= 100 ms', pass <= 100);
      if (Number.isFinite(native_ms))
        row(`${engine} pass / real pass on Xvfb`, (pass / native_ms).toFixed(2), '<= 3.00',
          pass <= 3 * native_ms);
      row(`${engine}: page load to first picture, c = 5`, `${load.toFixed(0)} ms`, '<= 1000 ms',
        load <= 1000);
      row(`${engine}: key to frame, c = 5`, `${key.toFixed(1)} ms`);
    } finally {
      await browser.close();
    }
  }
} finally {
  site.server.close();
}
