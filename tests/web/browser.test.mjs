// The web build as a person meets it, in each engine of engines.mjs: the page loaded from a local
// server, real key presses, clicks and taps, real screenshots of the canvas compared with the
// program's own prediction; one table, rows × engines, and the rows that only Chromium can
// emulate (a phone, the network). The site is the test-only build whose draws come from the
// address (?draws=...).
//   ROESSLER_SITE=build-web/site-fixed ROESSLER_PREDICT=roessler_predict node --test browser.test.mjs
// ROESSLER_ENGINES (chromium,firefox,webkit) picks engines; Firefox and WebKit need an X display.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  accessibility_violations, await_black, await_keys, await_passes, await_picture, canvas_picture,
  engines, errors, launch, passes, predict, serve, stop, texts, wait_for,
} from './browser.mjs';
import { make_version } from './versions.mjs';

const chosen = process.env.ROESSLER_ENGINES ? process.env.ROESSLER_ENGINES.split(',') : engines;
let site;

before(async () => {
  site = await serve(process.env.ROESSLER_SITE);
});

after(() => site.server.close());

const help = 'a=0.20 b=0.20 c= 5.70\nArrow keys to rotate.\nR key to redraw.\n';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The picture's accessible name, as the page keeps it, and as it should read.
const label = (page) =>
  page.evaluate(() => document.getElementById('canvas').getAttribute('aria-label'));
const name = (c, theta, phi) =>
  `The Rössler attractor for c = ${c.toFixed(2)}, seen from elevation ${theta}° and azimuth ${phi}°`;
const value_of = (page, id) => page.evaluate((i) => document.getElementById(i).value, id);
const again_shown = (page) => page.evaluate(() => !document.getElementById('again').hidden);
const focused_id = (page) => page.evaluate(() => document.activeElement.id);
const refused = (what) => `roessler has ended (status 1). ${what} Type a c from 2 to 20 in the ` +
  'form below and press Draw.';

function ended(page) {
  return wait_for(page, () => document.getElementById('state').textContent.includes('ended'));
}

for (const engine of chosen)
  describe(engine, () => rows(engine));
if (chosen.includes('chromium'))
  describe('chromium: a phone, the installed page, offline', () => device_rows());

function rows(engine) {
  let browser;

  before(async () => {
    browser = await launch(engine);
  });

  after(() => browser.close());

  test('the first picture is the predicted one, for small, middle and large c', async () => {
    for (const [c, draw] of [['2', 0], ['5.7', 16384], ['20', 32767]]) {
      const page = await browser.open(`${site.url}?c=${c}&draws=${draw}`);
      await await_passes(page, 1);
      assert.equal(await await_picture(page, predict(c, 30, 30, [draw])), '', `c=${c}`);
      if (c === '5.7' && engine === 'chromium' && process.env.ROESSLER_PAGE_SHOT)
        await page.puppeteer.screenshot({
          path: process.env.ROESSLER_PAGE_SHOT, clip: { x: 0, y: 0, width: 836, height: 930 },
        });
      assert.deepEqual(await errors(page), []);
      await page.close();
    }
  });

  test('the arrow keys turn the view and r draws a new trajectory, as predicted', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=4321,27000`);
    await await_keys(page);
    assert.equal(await await_picture(page, predict(5.7, 30, 30, [4321])), '');
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowDown', 'ArrowDown'])
      await page.press(key);
    assert.equal(await await_picture(page, predict(5.7, 32, 33, [4321])), '');
    assert.equal(await label(page), name(5.7, 32, 33));
    for (const key of ['ArrowRight', 'ArrowUp', 'ArrowUp', 'ArrowUp'])
      await page.press(key);
    assert.equal(await await_picture(page, predict(5.7, 29, 32, [4321])), '');
    assert.equal(await label(page), name(5.7, 29, 32));
    await page.press('r');
    assert.equal(await await_picture(page, predict(5.7, 29, 32, [4321, 27000])), '');
    assert.equal((await texts(page)).output, help);
    await page.close();
  });

  test('the canvas has the keys on load, and the arrows never scroll the page', async () => {
    // A window lower than the page, so that the page could scroll.
    const page = await browser.open(`${site.url}?c=5.7&draws=5`, { height: 400 });
    await await_keys(page); // the picture takes the focus by itself
    assert.equal(await page.evaluate(() => window.scrollY), 0, 'scrolled on load');
    for (const key of ['ArrowDown', 'ArrowDown', 'ArrowRight'])
      await page.press(key);
    await await_passes(page, 2);
    await sleep(100);
    assert.equal(await page.evaluate(() => window.scrollY), 0, 'scrolled by the arrows');
    await page.resize(1000, 900);
    assert.equal(await await_picture(page, predict(5.7, 32, 29, [5])), '');
    await page.close();
  });

  test('a refused c shows the refusal, draws nothing, ends with status 1 and sends to the form', async () => {
    for (const c of ['30', '1.5', 'nan', '']) {
      const page = await browser.open(`${site.url}?c=${c}&draws=1`);
      await ended(page);
      const { output, state } = await texts(page);
      assert.equal(output, 'c must be 2<c<20 !', `c=${c}`);
      assert.equal(state, refused(c === '' ? 'It was given no c.' : `It refused c = ${c}.`));
      assert.deepEqual(await passes(page), []);
      assert.ok(await await_black(page), `c=${c}: the canvas is drawn`);
      assert.deepEqual(await errors(page), []);
      assert.ok(await again_shown(page), `c=${c}: no way to start again`);
      // The field has the focus, empty: what is typed is the new c.
      assert.equal(await focused_id(page), 'c', `c=${c}`);
      if (c === '30') {
        for (const key of ['3', '.', '5', 'Enter'])
          await page.press(key);
        await wait_for(page, () => location.search === '?c=3.5');
        await await_passes(page, 1);
        assert.equal((await texts(page)).output, help.replace(' 5.70', ' 3.50'));
      }
      await page.close();
    }
  });

  test('without c in the address the program asks for it in a prompt', async () => {
    for (const [answer, drawn] of [['5.7', true], ['30', false], [null, false]]) {
      const questions = [];
      const page = await browser.open(`${site.url}?draws=4321`, {
        onDialog: (message) => {
          questions.push(message);
          return answer;
        },
      });
      if (drawn) {
        await await_passes(page, 1);
        assert.equal(await await_picture(page, predict(5.7, 30, 30, [4321])), '');
        assert.equal((await texts(page)).output, `Input parameter c (2<c<20): 5.7\n${help}`);
        assert.equal(await value_of(page, 'c'), '5.7', 'the form\'s c');
      } else {
        await ended(page);
        // A terminal shows the answer and its line end; Cancel, like the end of input, shows none.
        const echo = answer === null ? '' : `${answer}\n`;
        assert.deepEqual(await texts(page), {
          output: `Input parameter c (2<c<20): ${echo}c must be 2<c<20 !`,
          state: refused(answer === null ? 'It was given no c.' : `It refused c = ${answer}.`),
        }, `answer ${answer}`);
      }
      assert.deepEqual(questions, ['Input parameter c (2<c<20): ']);
      await page.close();
    }
  });

  test('Esc, q and Q end the program, the page says so, and no key draws after', async () => {
    for (const key of ['Escape', 'q', 'Q']) {
      const page = await browser.open(`${site.url}?c=5&draws=1`);
      await await_keys(page);
      await page.press(key);
      await ended(page).catch((error) => { throw new Error(`${key}: ${error.message}`); });
      const { output, state } = await texts(page);
      assert.equal(output, 'a=0.20 b=0.20 c= 5.00\nArrow keys to rotate.\nR key to redraw.\n', key);
      assert.equal(state, 'roessler has ended (status 0).', key);
      // Black, as the desktop's window goes away.
      assert.ok(await await_black(page), `${key}: the picture stays`);
      const drawn = (await passes(page)).length;
      await page.press('ArrowLeft');
      await page.press('r');
      await sleep(300);
      assert.equal((await passes(page)).length, drawn, `${key}: a pass after the end`);
      assert.deepEqual(await errors(page), [], key);
      await page.close();
    }
  });

  test('keys that the program does not read draw nothing', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=2`);
    await await_keys(page);
    for (const key of ['x', '5', 'F1', 'Shift'])
      await page.press(key);
    await sleep(300);
    assert.equal((await passes(page)).length, 1, 'a pass for a key that the program ignores');
    await page.press('ArrowLeft');
    await await_passes(page, 2);
    await sleep(300);
    assert.equal((await passes(page)).length, 2, 'one key, one pass');
    await page.close();
  });

  test('the buttons under the picture are the keys, and the picture\'s name follows them', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=4321,27000`);
    await await_passes(page, 1);
    assert.equal(await label(page), name(5.7, 30, 30));
    const clicks = [['ArrowLeft', 30, 31], ['ArrowLeft', 30, 32], ['ArrowDown', 31, 32],
      ['ArrowRight', 31, 31], ['ArrowUp', 30, 31], ['ArrowUp', 29, 31]];
    for (const [key, theta, phi] of clicks) {
      await page.click(`button[data-key="${key}"]`);
      assert.equal(await await_picture(page, predict(5.7, theta, phi, [4321])), '', key);
      assert.equal(await label(page), name(5.7, theta, phi), key);
    }
    // A pressed button leaves the keyboard's focus on the picture.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
    await page.click('button[data-key="r"]');
    assert.equal(await await_picture(page, predict(5.7, 29, 31, [4321, 27000])), '');
    await page.click('button[data-key="q"]');
    await ended(page);
    const { output, state } = await texts(page);
    assert.equal(output, help);
    assert.match(state, /ended \(status 0\)/);
    assert.deepEqual(await page.evaluate(() =>
      [...document.querySelectorAll('button[data-key]')].map((b) => b.disabled)), Array(6).fill(true));
    assert.deepEqual(await errors(page), []);
    await page.close();
  });

  test('a button held down repeats its key as a held key does', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=99`);
    await await_passes(page, 1);
    // How long the page saw the button held, by its own clock: the release comes a little after
    // the 1.2 s asked for, later on a slower driver.
    await page.evaluate(() => {
      const button = document.querySelector('button[data-key="ArrowLeft"]');
      window.held = {};
      button.addEventListener('pointerdown', () => { held.down = performance.now(); });
      button.addEventListener('pointerup', () => { held.up = performance.now(); });
    });
    await page.hold('button[data-key="ArrowLeft"]', 1200);
    const held = await page.evaluate(() => held.up - held.down);
    const phi = await page.evaluate(() => Module.exports.page_azimuth());
    // The first press, then one each 50 ms from 500 ms on, none sooner: at most 2 + (held - 500)
    // / 50 (16 for 1.2 s); a slow page's timers come late, so at least a few.
    const most = 2 + Math.floor((held - 500) / 50);
    assert.ok(phi >= 30 + 5 && phi <= 30 + most, `azimuth ${phi} after ${held.toFixed(0)} ms`);
    await sleep(300);
    assert.equal(await page.evaluate(() => Module.exports.page_azimuth()), phi, 'repeats after the release');
    assert.equal(await await_picture(page, predict(5.7, 30, phi, [99])), '');
    assert.equal(await label(page), name(5.7, 30, phi));
    await page.close();
  });

  test('from the keyboard alone: Tab reaches the buttons and the form, Enter uses them', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=8`);
    await await_passes(page, 1);
    await page.press('Tab');
    const focused = () => page.evaluate(() => {
      const e = document.activeElement, style = getComputedStyle(e);
      return { id: e.id, key: e.dataset.key || '', ring: style.outlineStyle !== 'none' &&
        parseFloat(style.outlineWidth) >= 2 };
    });
    assert.deepEqual(await focused(), { id: '', key: 'ArrowLeft', ring: true });
    await page.press('Enter');
    assert.equal(await await_picture(page, predict(5.7, 30, 31, [8])), '');
    // Arrows on a focused button still turn the view.
    await page.press('ArrowDown');
    assert.equal(await await_picture(page, predict(5.7, 31, 31, [8])), '');
    for (let i = 0; i < 10 && (await focused()).id !== 'c'; i++)
      await page.press('Tab');
    assert.deepEqual(await focused(), { id: 'c', key: '', ring: true });
    // Typed into the form, q and r are letters, not keys of the program's.
    for (let i = 0; i < 10 && await value_of(page, 'c') !== ''; i++)
      await page.press('Backspace');
    for (const key of ['q', 'r', 'Backspace', 'Backspace', '3', '.', '5'])
      await page.press(key);
    assert.equal((await texts(page)).state, 'Running.');
    await page.press('Enter');
    await wait_for(page, () => location.search === '?c=3.5');
    await await_passes(page, 1);
    assert.equal((await texts(page)).output, help.replace(' 5.70', ' 3.50'));
    assert.equal(await await_picture(page, predict(3.5, 30, 30, [0])), '');
    await page.close();
  });

  test('the form holds the current c and the gallery\'s links choose theirs', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=1`);
    await await_passes(page, 1);
    assert.equal(await value_of(page, 'c'), '5.7');
    // The menu's rows of packaging/gallery.txt, in its order.
    const gallery = fs.readFileSync(new URL('../../packaging/gallery.txt', import.meta.url), 'utf8')
      .split('\n').filter((line) => /^[0-9]/.test(line)).map((line) => line.split(/\s+/))
      .filter(([, id]) => id !== '-').map(([c, , ...name]) => [`${name.join(' ')} (${c})`, `?c=${c}`]);
    assert.ok(gallery.some(([, search]) => search === '?c=4.1'), 'the link followed below');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('main a')]
      .map((a) => [a.textContent.replace(/\s+/g, ' '), new URL(a.href).search])), gallery);
    await page.click('a[href="?c=4.1"]');
    await wait_for(page, () => location.search === '?c=4.1');
    await await_passes(page, 1);
    assert.equal((await texts(page)).output, help.replace(' 5.70', ' 4.10'));
    assert.equal(await value_of(page, 'c'), '4.1');
    await page.close();
  });

  test('keys away from the picture are the browser\'s, and the picture takes only the program\'s', async () => {
    // A window lower than the page, so that the page can scroll.
    const page = await browser.open(`${site.url}?c=5.7&draws=3`, { height: 400 });
    await await_passes(page, 1);
    const running = async (why, n = 1) => {
      assert.equal((await texts(page)).state, 'Running.', why);
      assert.equal((await passes(page)).length, n, why);
    };
    await page.evaluate(() => document.querySelector('a[href="?c=2.5"]').focus());
    for (const key of ['q', 'Escape', 'r'])
      await page.press(key);
    await sleep(300);
    await running('keys on a link');
    // The page itself has the focus.
    await page.evaluate(() => document.activeElement.blur());
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BODY');
    for (const key of ['q', 'Escape', 'r'])
      await page.press(key);
    await sleep(300);
    await running('keys on the page');
    // Their default actions stay: Space and Page Down scroll the page.
    for (const key of [' ', 'PageDown']) {
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.press(key);
      await wait_for(page, () => window.scrollY > 0);
    }
    await running('Space and Page Down');
    // On the picture: the arrows are the program's and scroll nothing; Page Down stays the
    // browser's.
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.evaluate(() => document.getElementById('canvas').focus({ preventScroll: true }));
    await sleep(500);
    const top = await page.evaluate(() => window.scrollY);
    await page.press('ArrowDown');
    await await_passes(page, 2);
    await sleep(300);
    assert.equal(await page.evaluate(() => window.scrollY), top, 'scrolled by an arrow');
    await page.press('PageDown');
    await wait_for(page, (y) => window.scrollY > y, top);
    await running('Page Down on the picture', 2);
    // F5 reloads the page where the engine lets a key reach its own shortcuts (WebKit's
    // WebDriver); elsewhere the key goes no further than the page, and the program never sees it.
    await page.evaluate(() => { window.before = true; });
    await page.press('F5');
    await sleep(300);
    if (await page.evaluate(() => window.before === true).catch(() => false))
      await running('F5', 2);
    await page.close();
  });

  test('the page says what it is, its help speaks of keys, and quit stands apart', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=1`);
    await await_passes(page, 1);
    const words = (selector) => page.evaluate((s) =>
      document.querySelector(s).textContent.replace(/\s+/g, ' ').trim(), selector);
    assert.equal(await words('h1'), 'The Rössler attractor');
    assert.equal(await words('h1 + p'), 'One long trajectory of the Rössler system, computed ' +
      'in the page and drawn point by point: turn it to see its shape from every side, or choose ' +
      'another c to see its loops double into chaos.');
    assert.equal(await words('#help'), 'With the picture focused (click it, or Tab to it), the ' +
      'arrow keys turn the view, r draws a new trajectory, and Esc or q ends the program; the ' +
      'buttons under the picture are the same keys.');
    const quit = await page.evaluate(() => {
      const q = document.getElementById('quit'), r = document.querySelector('[data-key="r"]');
      return { text: q.textContent, among_keys: q.closest('#keys') !== null,
        gap: q.getBoundingClientRect().left - r.getBoundingClientRect().right };
    });
    assert.equal(quit.text, 'Quit');
    assert.equal(quit.among_keys, false);
    assert.ok(quit.gap >= 100, `quit ${quit.gap} px from r`);
    assert.equal(await again_shown(page), false);
    await page.close();
  });

  test('after the end, Start again runs the program again with the same c', async () => {
    const page = await browser.open(`${site.url}?c=4.1&draws=6`);
    await await_passes(page, 1);
    await page.click('#quit');
    await ended(page);
    assert.equal((await texts(page)).state, 'roessler has ended (status 0).');
    assert.ok(await again_shown(page));
    await page.evaluate(() => { window.before = true; });
    await page.click('#again');
    await wait_for(page, () => !window.before && window.Module && Module.passes &&
      Module.passes.length > 0);
    assert.equal((await texts(page)).state, 'Running.');
    assert.equal(await await_picture(page, predict(4.1, 30, 30, [6])), '');
    assert.equal(await again_shown(page), false);
    await page.close();
  });

  test('a program that never arrives ends the page\'s wait, which names its file', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'roessler-no-program-'));
    fs.cpSync(process.env.ROESSLER_SITE, folder, { recursive: true });
    const page_html = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    const program = page_html.match(/id="program" src="([^"]+)"/)[1];
    fs.rmSync(path.join(folder, program));
    const without = await serve(folder);
    try {
      const page = await browser.open(`${without.url}?c=5.7`);
      await ended(page);
      assert.deepEqual(await texts(page), { output: '',
        state: `roessler has ended (stopped: ${program} did not load).` });
      assert.equal(await again_shown(page), true);
      await page.close();
    } finally {
      await stop(without);
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('opened as a file, the page says at once that its folder must be served', async () => {
    const file = pathToFileURL(path.join(path.resolve(process.env.ROESSLER_SITE), 'index.html'));
    const page = await browser.open(`${file.href}?c=5.7`);
    // Said as the page is read, before it has loaded.
    await wait_for(page, () => document.getElementById('state').textContent !== 'Starting ...');
    assert.deepEqual(await texts(page), { output: '', state: 'This page must be served by a web ' +
      'server: opened as a file, it cannot load its program. In its folder run "python3 -m ' +
      'http.server 8000" and open http://localhost:8000/ instead.' });
    // Nothing started: once the page has loaded, with the program's script run or refused, the
    // program has printed nothing and drawn nothing.
    await wait_for(page, () => document.readyState === 'complete');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('output').textContent,
      'passes' in Module, (Module.errors || []).length]), ['', false, 0]);
    await page.close();
  });

  test('axe-core finds no violation of WCAG 2.1 A and AA, running and ended', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=1`);
    await await_keys(page);
    assert.deepEqual(await accessibility_violations(page), []);
    await page.press('q');
    await ended(page);
    assert.deepEqual(await accessibility_violations(page), []);
    await page.close();
  });

  test('without WebGL the program says so and ends with status 1', async () => {
    const bare = await launch(engine, { webgl: false });
    try {
      const page = await bare.open(`${site.url}?c=5.7&draws=1`);
      await ended(page);
      const { output, state } = await texts(page);
      assert.equal(output, 'a=0.20 b=0.20 c= 5.70\nroessler: this browser could not make a WebGL ' +
        'context for the picture; WebGL is switched off or not supported here.\n');
      assert.equal(state, 'roessler has ended (status 1).');
      assert.ok(await again_shown(page), 'no way to start again');
      assert.deepEqual(await errors(page), []);
      await page.close();
    } finally {
      await bare.close();
    }
  });
}

// A phone, as Chromium emulates it: 390 x 844 CSS pixels, three device pixels each, touch.
const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/156.0.0.0 Mobile Safari/537.36',
};

async function open_phone(browser, url) {
  const page = await browser.open('about:blank');
  await page.puppeteer.emulate(phone);
  page.console = [];
  page.puppeteer.on('console', (message) => page.console.push(message.text()));
  await page.puppeteer.goto(url);
  await await_passes(page, 1);
  return page;
}

function device_rows() {
  let browser;

  before(async () => {
    browser = await launch('chromium');
  });

  after(() => browser.close());

  // The rows' own servers, each stopped after its row too, so that a row that fails before it
  // stops its server does not hold the run open.
  const own_servers = [];
  async function serve_own(root) {
    const own = await serve(root);
    own_servers.push(own);
    return own;
  }
  afterEach(() => Promise.all(own_servers.splice(0).map(stop)));

  test('on a phone the page fits, and tapping a key\'s button is the key', async () => {
    const tapped = await open_phone(browser, `${site.url}?c=5.7&draws=31`);
    const layout = await tapped.puppeteer.evaluate(() => ({
      scroll: document.documentElement.scrollWidth - window.innerWidth,
      buffer: [canvas.width, canvas.height],
      shown: canvas.getBoundingClientRect().width,
      width: window.innerWidth,
      small: [...document.querySelectorAll('button:not([hidden])')]
        .map((b) => b.getBoundingClientRect())
        .filter((r) => r.width < 44 || r.height < 44).length,
    }));
    assert.deepEqual(layout, { scroll: 0, buffer: [800, 600], shown: 390 - 32, width: 390, small: 0 });
    // On a touch screen the help speaks of the buttons.
    assert.equal(await tapped.evaluate(() => document.getElementById('help').textContent),
      'Tap the arrows under the picture to turn the view and r to draw a new trajectory; Quit ' +
      'ends the program.');
    const first = await canvas_picture(tapped);
    // Tapped twice in quick succession: two presses, and no zoom.
    await tapped.puppeteer.tap('button[data-key="ArrowLeft"]');
    await tapped.puppeteer.tap('button[data-key="ArrowLeft"]');
    await wait_for(tapped, () => Module.exports.page_azimuth() === 32);
    await await_passes(tapped, 2);
    await sleep(300);
    assert.equal(await tapped.evaluate(() => window.visualViewport.scale), 1, 'zoomed');
    assert.equal(await label(tapped), name(5.7, 30, 32));
    // A finger drawn up the picture: the program reads no touches, and the toolkit never tries
    // to cancel them. (Sideways, the browser may take it for its gesture that goes back.)
    const box = await tapped.evaluate(() => {
      const r = canvas.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + (3 * r.height) / 4, r.height / 2];
    });
    const drawn = (await passes(tapped)).length;
    await tapped.puppeteer.touchscreen.touchStart(box[0], box[1]);
    for (let i = 1; i <= 4; i++)
      await tapped.puppeteer.touchscreen.touchMove(box[0], box[1] - (i * box[2]) / 4);
    await tapped.puppeteer.touchscreen.touchEnd();
    await sleep(300);
    assert.equal((await passes(tapped)).length, drawn, 'a pass for a swipe');
    const after_taps = await canvas_picture(tapped);
    assert.deepEqual(tapped.console.filter((text) => /preventDefault|passive/.test(text)), []);
    assert.deepEqual(await accessibility_violations(tapped), []);
    // One page at a time: a page in the background draws no frames to take.
    await tapped.close();

    const pressed = await open_phone(browser, `${site.url}?c=5.7&draws=31`);
    await await_keys(pressed);
    await pressed.press('ArrowLeft');
    await pressed.press('ArrowLeft');
    await wait_for(pressed, () => Module.exports.page_azimuth() === 32);
    await await_passes(pressed, 2);
    await sleep(300);
    const want = await canvas_picture(pressed);
    assert.ok(!want.data.equals(first.data), 'the keys left the picture as it was');
    assert.ok(after_taps.data.equals(want.data), 'a tap is not the key');
    await pressed.close();
  });

  test('on a phone a long refused c wraps, and the page never scrolls sideways', async () => {
    const c = '1'.repeat(200);
    const page = await browser.open('about:blank');
    await page.puppeteer.emulate(phone);
    await page.puppeteer.goto(`${site.url}?c=${c}&draws=1`);
    await ended(page);
    assert.equal((await texts(page)).state, refused(`It refused c = ${c}.`));
    assert.equal(await page.evaluate(() =>
      document.documentElement.scrollWidth - window.innerWidth), 0);
    await page.close();
  });

  test('the page is installable, with the viewer\'s icons', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=1`);
    await await_passes(page, 1);
    const cdp = await page.puppeteer.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const listed = [...document.querySelectorAll('link[rel~=icon]')]
        .map((link) => [link.href, link.sizes.value])
        .concat(manifest.icons.map((icon) => [new URL(icon.src, location.href).href, icon.sizes]));
      return Promise.all(listed.map(async ([href, sizes]) => {
        const bitmap = await createImageBitmap(await (await fetch(href)).blob());
        return [new URL(href).pathname, sizes, `${bitmap.width}x${bitmap.height}`];
      }));
    });
    assert.ok(icons.length >= 3, 'no icons');
    for (const [file, sizes, found] of icons)
      assert.equal(found, sizes, file);
    await page.close();
  });

  test('an older Chromium, which compiles only small modules at once, still draws', async () => {
    // As Chromium was before it allowed 8 MB: a RangeError for a module over 4 KB compiled on the
    // page's thread; and no Uint8Array.fromBase64. From the first of the page's scripts on.
    const page = await browser.open('about:blank');
    await page.puppeteer.evaluateOnNewDocument(() => {
      delete Uint8Array.fromBase64;
      window.refused = 0;
      WebAssembly.Module = new Proxy(WebAssembly.Module, {
        construct(target, args) {
          if (args[0].byteLength > 4096) {
            window.refused++;
            throw new RangeError('WebAssembly.Compile is disallowed on the main thread, if the ' +
              'buffer size is larger than 4KB. Use WebAssembly.compile, or compile on a worker thread.');
          }
          return Reflect.construct(target, args);
        },
      });
    });
    await page.puppeteer.goto(`${site.url}?c=5.7&draws=77`);
    await await_passes(page, 1);
    assert.equal(await await_picture(page, predict(5.7, 30, 30, [77])), '');
    assert.equal((await texts(page)).output, help);
    assert.equal(await page.evaluate(() => window.refused), 1);
    assert.deepEqual(await errors(page), []);
    await page.close();
  });

  test('a second visit draws offline, and the large icons are kept once asked for', async () => {
    // A server of its own, stopped after the first visit: nothing answers on the network then,
    // and the page's network is switched off too (the DevTools protocol's emulation).
    const own = await serve_own(process.env.ROESSLER_SITE);
    const page = await browser.open(`${own.url}?c=5.7&draws=77`);
    await await_passes(page, 1);
    await wait_for(page, () => navigator.serviceWorker.controller !== null);
    // The touch and app icons wait until they are asked for: the worker fetches none of them
    // itself, and the browser at most the one it checks the page's installability with
    // (Chromium), once.
    const large = [...new Set(fs.readFileSync(path.join(process.env.ROESSLER_SITE, 'index.html'), 'utf8')
      .match(/roessler-[0-9]+\.png/g).concat(JSON.parse(fs.readFileSync(path.join(
        process.env.ROESSLER_SITE, 'manifest.webmanifest'), 'utf8')).icons.map((icon) => icon.src)))]
      .filter((icon) => !/roessler-(16|32)\.png/.test(icon));
    assert.ok(large.length >= 3, 'fewer large icons than three');
    const requested = own.requests.map((url) => path.basename(url)).filter((file) => large.includes(file));
    assert.ok(requested.length <= 1, `a first visit fetched ${requested}`);
    const [asked, never] = large.filter((icon) => !requested.includes(icon));
    const get = (file) => page.evaluate((f) => fetch(f).then((r) => r.ok ? 'fetched' : `${r.status}`,
      () => 'failed'), file);
    assert.equal(await get(asked), 'fetched');
    await stop(own);
    await page.puppeteer.setOfflineMode(true);
    await page.puppeteer.reload();
    await await_passes(page, 1);
    assert.equal(await await_picture(page, predict(5.7, 30, 30, [77])), '');
    assert.equal((await texts(page)).output, help);
    assert.equal(await get('never-kept.txt'), 'failed');
    assert.equal(await get(asked), 'fetched');
    assert.equal(await get(never), 'failed');
    await page.close();
  });

  // Two versions of the site, A and B, each made as a build makes it (versions.mjs), deployed one
  // after the other on a server of the row's own: each page tells which version's script
  // (Module.version) and WebAssembly (Module.wasm_version) it runs.
  let versions;
  before(() => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'roessler-versions-'));
    versions = { dir };
    for (const v of ['A', 'B']) {
      fs.mkdirSync(path.join(dir, v));
      versions[v] = make_version(process.env.ROESSLER_SITE, path.join(dir, v), v);
    }
  });
  after(() => fs.rmSync(versions.dir, { recursive: true, force: true }));

  const running = (page) => page.evaluate(() => [Module.version, Module.wasm_version]);
  const registration = (page) => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r ? { installing: !!r.installing, waiting: !!r.waiting, active: !!r.active } : null;
  });

  // A visit in a tab of its own, online or off.
  async function visit(url, offline = false) {
    const page = await browser.open('about:blank');
    await page.puppeteer.setOfflineMode(offline);
    await page.puppeteer.goto(url);
    return page;
  }

  // Version A served and visited, its copy kept; the tab closed.
  async function keep_a() {
    const own = await serve_own(versions.A.dir);
    const url = `${own.url}?c=5.7&draws=77`;
    const page = await visit(url);
    await await_passes(page, 1);
    await wait_for(page, () => navigator.serviceWorker.controller !== null);
    assert.deepEqual(await running(page), ['A', 'A']);
    await page.close();
    return { own, url };
  }

  // Waits until the worker of that name has taken over: a new worker does once the last page of
  // the old one has gone, which the browser learns of a closed tab in its own time. Watched from a
  // blank tab through the DevTools protocol, so that no page of the site's holds the old worker.
  async function await_taken_over(worker) {
    const page = await browser.open('about:blank');
    const cdp = await page.puppeteer.createCDPSession();
    let timer;
    const active = new Promise((resolve, reject) => {
      cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
        if (versions.some((v) => v.scriptURL.endsWith(`/${worker}`) && v.status === 'activated'))
          resolve();
      });
      timer = setTimeout(() => reject(new Error(`${worker} never took over`)), 30000);
    });
    await cdp.send('ServiceWorker.enable');
    await active.finally(() => clearTimeout(timer));
    await page.close();
  }

  async function offline_draws(url, version) {
    const page = await visit(url, true);
    await await_passes(page, 1);
    assert.deepEqual(await running(page), [version, version]);
    assert.equal(await await_picture(page, predict(5.7, 30, 30, [77])), '');
    assert.deepEqual(await errors(page), []);
    await page.close();
  }

  test('version A, then B, then offline: B draws, and no page mixes the two', async () => {
    const { own, url } = await keep_a();
    own.root = versions.B.dir;
    // B's page from the network asks for B's program, which A's worker leaves to the network.
    const page = await visit(url);
    await await_passes(page, 1);
    assert.deepEqual(await running(page), ['B', 'B']);
    await wait_for(page, async () => !!(await navigator.serviceWorker.getRegistration()).waiting);
    await page.close();
    await await_taken_over(versions.B.worker);
    await stop(own);
    await offline_draws(url, 'B');
  });

  test('a visit cut off at the program\'s script leaves the kept copy whole', async () => {
    const { own, url } = await keep_a();
    own.root = versions.B.dir;
    own.cut = versions.B.program;
    const page = await visit(url);
    await ended(page);
    assert.match((await texts(page)).state, /^roessler has ended \(stopped: /);
    // B's worker tried to keep its files, gave up when the program's script was cut off, and the
    // page says so, in one sentence.
    await wait_for(page, () => !document.getElementById('offline').hidden, null, 30);
    assert.equal(await page.evaluate(() => document.getElementById('offline').textContent),
      `Not kept for use offline: ${versions.B.program} did not arrive.`);
    // Asked for by the page, then by B's worker.
    assert.ok(own.requests.filter((r) => r === `/${versions.B.program}`).length >= 2,
      'B\'s worker asked for nothing');
    await wait_for(page, () => navigator.serviceWorker.getRegistration()
      .then((r) => !r.installing && !r.waiting));
    assert.deepEqual(await registration(page), { installing: false, waiting: false, active: true });
    await page.close();
    await stop(own);
    await offline_draws(url, 'A');
  });

  test('a stalled network falls back to the kept copy', async () => {
    const { own, url } = await keep_a();
    own.stall = true;
    const page = await visit(url);
    await await_passes(page, 1);
    assert.deepEqual(await running(page), ['A', 'A']);
    assert.equal(await await_picture(page, predict(5.7, 30, 30, [77])), '');
    await page.close();
    await stop(own);
  });
}
