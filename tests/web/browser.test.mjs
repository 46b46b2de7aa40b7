// The web build as a person meets it, in each engine of engines.mjs: the page loaded from a local
// server, real key presses, real screenshots of the canvas compared with the program's own
// prediction. The site is the test-only build whose draws come from the address (?draws=...).
//   ROESSLER_SITE=build-web/site-fixed ROESSLER_PREDICT=roessler_predict node --test browser.test.mjs
// ROESSLER_ENGINES (chromium,firefox,webkit) picks engines; Firefox and WebKit need an X display.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  await_passes, await_picture, canvas_picture, engines, errors, is_black, launch, passes, predict,
  serve, texts, wait_for,
} from './browser.mjs';

const chosen = process.env.ROESSLER_ENGINES ? process.env.ROESSLER_ENGINES.split(',') : engines;
let site;

before(async () => {
  site = await serve(process.env.ROESSLER_SITE);
});

after(() => site.server.close());

const help = 'a=0.20 b=0.20 c= 5.70\nArrow keys to rotate.\nR key to redraw.\n';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function ended(page) {
  return wait_for(page, () => document.getElementById('state').textContent.includes('ended'));
}

for (const engine of chosen)
  describe(engine, () => rows(engine));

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
          path: process.env.ROESSLER_PAGE_SHOT, clip: { x: 0, y: 0, width: 836, height: 770 },
        });
      assert.deepEqual(await errors(page), []);
      await page.close();
    }
  });

  test('the arrow keys turn the view and r draws a new trajectory, as predicted', async () => {
    const page = await browser.open(`${site.url}?c=5.7&draws=4321,27000`);
    await await_passes(page, 1);
    assert.equal(await await_picture(page, predict(5.7, 30, 30, [4321])), '');
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowDown', 'ArrowDown'])
      await page.press(key);
    assert.equal(await await_picture(page, predict(5.7, 32, 33, [4321])), '');
    for (const key of ['ArrowRight', 'ArrowUp', 'ArrowUp', 'ArrowUp'])
      await page.press(key);
    assert.equal(await await_picture(page, predict(5.7, 29, 32, [4321])), '');
    await page.press('r');
    assert.equal(await await_picture(page, predict(5.7, 29, 32, [4321, 27000])), '');
    assert.equal((await texts(page)).output, help);
    await page.close();
  });

  test('the canvas has the keys on load, and the arrows never scroll the page', async () => {
    // A window lower than the page, so that the page could scroll.
    const page = await browser.open(`${site.url}?c=5.7&draws=5`, { height: 400 });
    await await_passes(page, 1);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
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

  test('a refused c shows the refusal, draws nothing and ends with status 1', async () => {
    for (const c of ['30', '1.5', 'nan', '']) {
      const page = await browser.open(`${site.url}?c=${c}&draws=1`);
      await ended(page);
      const { output, state } = await texts(page);
      assert.equal(output, 'c must be 2<c<20 !', `c=${c}`);
      assert.match(state, /ended \(status 1\)/);
      assert.deepEqual(await passes(page), []);
      assert.ok(is_black(await canvas_picture(page)), `c=${c}: the canvas is drawn`);
      assert.deepEqual(await errors(page), []);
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
      } else {
        await ended(page);
        // A terminal shows the answer and its line end; Cancel, like the end of input, shows none.
        const echo = answer === null ? '' : `${answer}\n`;
        assert.equal((await texts(page)).output,
          `Input parameter c (2<c<20): ${echo}c must be 2<c<20 !`, `answer ${answer}`);
      }
      assert.deepEqual(questions, ['Input parameter c (2<c<20): ']);
      await page.close();
    }
  });

  test('Esc, q and Q end the program, the page says so, and no key draws after', async () => {
    for (const key of ['Escape', 'q', 'Q']) {
      const page = await browser.open(`${site.url}?c=5&draws=1`);
      await await_passes(page, 1);
      await page.press(key);
      await ended(page);
      const { output, state } = await texts(page);
      assert.equal(output, 'a=0.20 b=0.20 c= 5.00\nArrow keys to rotate.\nR key to redraw.\n', key);
      assert.match(state, /ended \(status 0\)/, key);
      // Black, as the desktop's window goes away.
      assert.ok(is_black(await canvas_picture(page)), `${key}: the picture stays`);
      const drawn = (await passes(page)).length;
      await page.press('ArrowLeft');
      await page.press('r');
      await sleep(300);
      assert.equal((await passes(page)).length, drawn, `${key}: a pass after the end`);
      assert.deepEqual(await errors(page), [], key);
      await page.close();
    }
  });
}
