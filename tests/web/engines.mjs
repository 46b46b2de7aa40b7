// The three browser engines that the page's users come with, from Debian's packages, behind one
// small interface for the browser tests and the benchmark:
//   chromium      Debian's chromium, headless, WebGL through SwiftShader (DevTools protocol)
//   firefox       Debian's firefox-esr on the X display (WebDriver BiDi); headless Firefox makes no
//                 WebGL context without a GPU, Mesa's llvmpipe on Xvfb does
//   webkit        WebKitGTK's MiniBrowser on the X display, through WebKitWebDriver (W3C WebDriver)
// launch(engine) resolves to { name, version, open(url, options), close() }; a page has
//   evaluate(fn, ...args)   fn's result in the page
//   press(key)              a key press and release; key as KeyboardEvent.key names it
//   click(selector)         a mouse click on the element's centre
//   hold(selector, ms)      the mouse button held down on the element's centre for ms
//   screenshot()            the viewport as PNG bytes, at the page's device pixels
//   resize(width, height)   the viewport's size in CSS pixels
//   close()
// and, in Chromium and Firefox, puppeteer's own page as page.puppeteer.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import puppeteer from 'puppeteer-core';

export const engines = ['chromium', 'firefox', 'webkit'];

// WebGL through SwiftShader, as on a machine without a GPU; nothing that reaches beyond this one.
export const chromium_flags = [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-default-apps', '--no-first-run', '--disable-quic',
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// options.webgl === false switches WebGL off in the engine.
export async function launch(engine, options = {}) {
  const webgl = options.webgl !== false;
  if (engine === 'chromium')
    return wrap_puppeteer(engine, await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: webgl ? chromium_flags : [...chromium_flags, '--disable-webgl'],
    }));
  if (engine === 'firefox')
    return wrap_puppeteer(engine, await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: false,
      extraPrefsFirefox: webgl ? {} : { 'webgl.disabled': true },
    }));
  if (engine === 'webkit')
    return launch_webkit(webgl);
  throw new Error(`no engine ${engine}`);
}

// options: width and height of the viewport in CSS pixels; onDialog(message) answers a prompt
// with a text, or null to cancel it.
async function open_puppeteer(browser, url, { width = 1000, height = 900, onDialog } = {}) {
  const page = await new_page(browser);
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  if (onDialog)
    page.on('dialog', (dialog) => {
      const answer = onDialog(dialog.message());
      return answer === null ? dialog.dismiss() : dialog.accept(answer);
    });
  await page.goto(url);
  return {
    puppeteer: page,
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    press: (key) => page.keyboard.press(key),
    click: (selector) => page.click(selector),
    hold: async (selector, ms) => {
      const box = await (await page.$(selector)).boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
      await sleep(ms);
      await page.mouse.up();
    },
    screenshot: async () => Buffer.from(await page.screenshot()),
    resize: (w, h) => page.setViewport({ width: w, height: h, deviceScaleFactor: 1 }),
    close: () => page.close(),
  };
}

// Chromium answers a message sent to a page's session as the page closes with an error that names
// no session; puppeteer then takes it for the answer to the browser's own command of the same
// number, which may be the next new page's ("Session with given id not found"). The page is
// asked for again.
async function new_page(browser) {
  for (let tries = 1; ; tries++) {
    try {
      return await browser.newPage();
    } catch (e) {
      if (tries === 3 || !e.message.includes('Session with given id not found'))
        throw e;
    }
  }
}

async function wrap_puppeteer(name, browser) {
  return {
    name,
    version: await browser.version(),
    open: (url, options) => open_puppeteer(browser, url, options),
    close: () => browser.close(),
  };
}

// --- WebKitGTK through WebKitWebDriver: the W3C WebDriver protocol over HTTP, the few commands
// the tests use.

function free_port() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The MiniBrowser that libwebkit2gtk installs, wherever the architecture puts it.
function minibrowser() {
  if (process.env.MINIBROWSER)
    return process.env.MINIBROWSER;
  for (const dir of fs.readdirSync('/usr/lib')) {
    const file = `/usr/lib/${dir}/webkit2gtk-4.1/MiniBrowser`;
    if (fs.existsSync(file))
      return file;
  }
  throw new Error('no MiniBrowser: install webkit2gtk-driver');
}

class WebDriverError extends Error {
  constructor(command, value) {
    super(`${command}: ${value.error}: ${value.message}`);
    this.error = value.error;
  }
}

async function launch_webkit(webgl) {
  const port = await free_port();
  const driver = spawn(process.env.WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver',
    [`--port=${port}`, '--host=127.0.0.1'], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  async function command(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok)
      throw new WebDriverError(`${method} ${path}`, value);
    return value;
  }
  for (let i = 0; ; i++) {
    try {
      await command('GET', '/status');
      break;
    } catch (e) {
      if (i === 100)
        throw e;
      await sleep(50);
    }
  }
  // One session a page, each its own MiniBrowser, one at a time (WebKitWebDriver's limit): a page
  // that a failed test left open is closed first. Prompts stay open until a test answers them,
  // and navigation returns at once, so that a prompt during the load can be answered.
  let open_at = null;
  async function open(url, { width = 1000, height = 900, onDialog } = {}) {
    if (open_at)
      await command('DELETE', open_at);
    open_at = null;
    const args = ['--automation', ...(webgl ? [] : ['--enable-webgl=false'])];
    const session = await command('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          pageLoadStrategy: 'none',
          unhandledPromptBehavior: 'ignore',
          'webkitgtk:browserOptions': { binary: minibrowser(), args },
        },
      },
    });
    const at = `/session/${session.sessionId}`;
    const find = (selector) =>
      command('POST', `${at}/element`, { using: 'css selector', value: selector });
    const page = {
      version: session.capabilities.browserVersion,
      evaluate: (fn, ...args) => command('POST', `${at}/execute/sync`,
        { script: `return (${fn}).apply(null, arguments);`, args }),
      press: (key) => command('POST', `${at}/actions`, { actions: [key_actions(key)] }),
      click: async (selector) =>
        command('POST', `${at}/element/${(await find(selector))[element_key]}/click`, {}),
      hold: async (selector, ms) => command('POST', `${at}/actions`, {
        actions: [{
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', origin: await find(selector), x: 0, y: 0 },
            { type: 'pointerDown', button: 0 }, { type: 'pause', duration: ms },
            { type: 'pointerUp', button: 0 },
          ],
        }],
      }),
      screenshot: async () => Buffer.from(await command('GET', `${at}/screenshot`), 'base64'),
      resize: (w, h) => resize_webkit(command, at, page, w, h),
      close: async () => {
        open_at = null;
        await command('DELETE', at);
      },
    };
    open_at = at;
    await page.resize(width, height);
    await command('POST', `${at}/url`, { url });
    if (onDialog)
      await answer_prompt(command, at, onDialog);
    // The page has loaded when its own script has run: evaluate waits for nothing else.
    await wait_for(page, () => document.readyState === 'complete');
    return page;
  }
  return {
    name: 'webkit',
    version: `WebKitGTK ${await webkit_version(open)}`,
    open,
    // A page that a failed test left open goes first: killed with the driver, its MiniBrowser
    // would leave WebKit's processes behind.
    close: async () => {
      if (open_at)
        await command('DELETE', open_at).catch(() => {});
      driver.kill();
      await new Promise((resolve) => driver.on('exit', resolve));
    },
  };
}

async function webkit_version(open) {
  const page = await open('about:blank');
  await page.close();
  return page.version;
}

// The window's size is set outside the page; the viewport is what is left of it. Two steps bring
// the viewport to the size asked for.
async function resize_webkit(command, at, page, width, height) {
  let w = width, h = height;
  for (let i = 0; i < 2; i++) {
    await command('POST', `${at}/window/rect`, { width: w, height: h });
    const [iw, ih] = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    if (iw === width && ih === height)
      return;
    w += width - iw;
    h += height - ih;
  }
}

// Waits for the page's one prompt and answers it as onDialog says.
async function answer_prompt(command, at, onDialog) {
  for (let i = 0; i < 500; i++) {
    let message;
    try {
      message = await command('GET', `${at}/alert/text`);
    } catch (e) {
      if (e.error !== 'no such alert')
        throw e;
      await sleep(20);
      continue;
    }
    const answer = onDialog(message);
    if (answer === null)
      return command('POST', `${at}/alert/dismiss`, {});
    await command('POST', `${at}/alert/text`, { text: answer });
    return command('POST', `${at}/alert/accept`, {});
  }
  throw new Error('no prompt came');
}

// The key under which WebDriver names an element.
const element_key = 'element-6066-11e4-a52e-4f735466cecf';

// WebDriver's codes for the keys that are not characters.
const webdriver_keys = {
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004', Shift: '\uE008', Backspace: '\uE003',
  F1: '\uE031',
};

function key_actions(key) {
  const value = webdriver_keys[key] || key;
  const press = [{ type: 'keyDown', value }, { type: 'keyUp', value }];
  // A capital comes with Shift held, as a keyboard gives it.
  const shifted = key.length === 1 && key !== key.toLowerCase();
  return {
    type: 'key',
    id: 'keyboard',
    actions: shifted ? [{ type: 'keyDown', value: webdriver_keys.Shift }, ...press,
      { type: 'keyUp', value: webdriver_keys.Shift }] : press,
  };
}

// Polls fn in the page until it gives a true value; rejects after seconds.
export async function wait_for(page, fn, arg, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    try {
      if (await page.evaluate(fn, arg))
        return;
    } catch (e) {
      if (Date.now() > end)
        throw e;
    }
    if (Date.now() > end)
      throw new Error(`timed out waiting for ${fn}`);
    await sleep(20);
  }
}
