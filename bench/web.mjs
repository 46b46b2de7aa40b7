// The web build's speed in headless Chromium (WebGL through SwiftShader), as rows of scripts/bench's
// table: a drawing pass, from the start of the display callback until the canvas holds its
// picture (a one-pixel read waits for it), median of 21 passes turned by the arrow key; and the
// page's load, from navigation to the end of its first pass, median of 5 loads. Beside the
// native pass that scripts/bench measures on Xvfb in the same run.
//   node bench/web.mjs SITE [--quick] [--native-ms MS]    (SITE: build-web/site-fixed)
import { await_passes, launch, open, passes, serve } from '../tests/web/browser.mjs';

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

const site = await serve(site_dir);
const browser = await launch();
const url = `${site.url}?c=5&draws=16384`;
try {
  const loads = [];
  for (let i = 0; i < (quick ? 1 : 5); i++) {
    const page = await open(browser, url);
    await await_passes(page, 1);
    loads.push((await passes(page))[0][1]);
    await page.close();
  }

  const page = await open(browser, url);
  await await_passes(page, 1);
  const n = quick ? 3 : 21;
  for (let k = 0; k < n; k++) {
    await page.keyboard.press('ArrowLeft');
    await await_passes(page, k + 2);
  }
  const pass = median((await passes(page)).slice(1).map(([start, end]) => end - start));
  const load = median(loads);

  row(`web: ${await browser.version()}, SwiftShader`, '');
  row('web pass, c = 5', `${pass.toFixed(1)} ms`, '<= 100 ms', pass <= 100);
  if (Number.isFinite(native_ms))
    row('web pass / real pass on Xvfb', (pass / native_ms).toFixed(2), '<= 3.00', pass <= 3 * native_ms);
  row('web: page load to first picture, c = 5', `${load.toFixed(0)} ms`, '<= 1000 ms', load <= 1000);
} finally {
  await browser.close();
  site.server.close();
}
