// The three browser engines that the page's users come with, from Debian's packages, behind one
// small interface for the browser tests and the benchmark:
//   chromium      Debian's chromium, headless, WebGL through SwiftShader (DevTools protocol)
//   firefox       Debian's firefox-esr on the X display (WebDriver BiDi); headless Firefox makes no
//                 WebGL context without a GPU, Mesa's llvmpipe on Xvfb does
//   webkit        WebKitGTK's MiniBrowser on the X display, through WebKitWebDriver (W3C WebDriver,
//                 with selenium-webdriver as the client)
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
import puppeteer, { PredefinedNetworkConditions } from 'puppeteer-core';
import { By, Capabilities, Key, WebDriver, until } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';

export const engines = ['chromium', 'firefox', 'webkit'];
// DevTools' network profiles (Slow 3G, ...), for the benchmark.
export { PredefinedNetworkConditions };

// WebGL through SwiftShader, as on a machine without a GPU; nothing that reaches beyond this one.
export const chromium_flags = [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-default-apps', '--no-first-run', '--disable-quic',
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// options.webgl === false switches WebGL off in the engine; options.local_name is a host name
// that the engine resolves to this machine (Chromium and Firefox), for a site served over plain
// HTTP under a name, which is no secure context; options.any_certificate (Chromium) accepts a
// server's certificate of its own, as the benchmark's HTTPS host has.
export async function launch(engine, options = {}) {
  const webgl = options.webgl !== false;
  const name = options.local_name;
  if (engine === 'chromium')
    return wrap_puppeteer(engine, await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      acceptInsecureCerts: options.any_certificate === true,
      args: [...chromium_flags, ...(webgl ? [] : ['--disable-webgl']),
        ...(name ? [`--host-resolver-rules=MAP ${name} 127.0.0.1`] : [])],
    }));
  if (engine === 'firefox')
    return wrap_puppeteer(engine, await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: false,
      extraPrefsFirefox: { ...(webgl ? {} : { 'webgl.disabled': true }),
        ...(name ? { 'network.dns.localDomains': name } : {}) },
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
    puppeteer: browser,
    version: await browser.version(),
    open: (url, options) => open_puppeteer(browser, url, options),
    close: () => browser.close(),
  };
}

// --- WebKitGTK through WebKitWebDriver, with selenium-webdriver as its client. (4.27 is the last
// version that runs on Debian 12's Node 18.)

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

// The port that a process listens on, read from /proc: its socket's inode in /proc/PID/fd, and
// the inode's line in /proc/net/tcp (local address, then state 0A, LISTEN). A descriptor may
// close between the listing and its reading, and the process may end: then no port yet.
function listening_port(pid) {
  const inodes = new Set();
  const target = (fd) => {
    try {
      return fs.readlinkSync(`/proc/${pid}/fd/${fd}`);
    } catch {
      return '';
    }
  };
  let fds = [];
  try {
    fds = fs.readdirSync(`/proc/${pid}/fd`);
  } catch {
    return null;
  }
  for (const fd of fds) {
    const inode = /^socket:\[(\d+)\]$/.exec(target(fd));
    if (inode)
      inodes.add(inode[1]);
  }
  let table = '';
  try {
    table = fs.readFileSync(`/proc/${pid}/net/tcp`, 'utf8');
  } catch {
    return null;
  }
  for (const line of table.split('\n').slice(1)) {
    const f = line.trim().split(/\s+/);
    if (f[3] === '0A' && inodes.has(f[9]))
      return parseInt(f[1].split(':')[1], 16);
  }
  return null;
}

// WebKitWebDriver on a port of the kernel's choosing (--port=0), which it does not print: the
// port is read from /proc once it listens. Its output is kept for the messages of the failures;
// a driver that has ended makes every later command fail at once with it.
async function start_webkit_driver() {
  const process_ = spawn(process.env.WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver',
    ['--port=0', '--host=127.0.0.1'], { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  const keep = (chunk) => { output = (output + chunk).slice(-4000); };
  process_.stdout.on('data', keep);
  process_.stderr.on('data', keep);
  const ended = new Promise((resolve) => process_.on('exit', (code, signal) => resolve(
    new Error(`WebKitWebDriver ended (${signal || `status ${code}`}): ${output || 'no output'}`))));
  const driver = { process: process_, ended, dead: null };
  ended.then((error) => { driver.dead = error; });
  for (let i = 0; i < 200 && !driver.dead; i++) {
    const port = listening_port(process_.pid);
    if (port) {
      driver.url = `http://127.0.0.1:${port}`;
      return driver;
    }
    await sleep(25);
  }
  process_.kill();
  throw driver.dead || new Error(`WebKitWebDriver did not listen in 5 s: ${output}`);
}

// Each command races the driver's end: a dead driver fails the row within moments.
// (The command's own failure, which then follows, is the driver's end again.)
function alive(driver, promise) {
  promise.catch(() => {});
  if (driver.dead)
    return Promise.reject(driver.dead);
  return Promise.race([promise, driver.ended.then((error) => { throw error; })]);
}

// WebDriver's codes for the keys that are not characters, by KeyboardEvent.key.
const webdriver_keys = {
  ArrowLeft: Key.ARROW_LEFT, ArrowUp: Key.ARROW_UP, ArrowRight: Key.ARROW_RIGHT,
  ArrowDown: Key.ARROW_DOWN, Escape: Key.ESCAPE, Enter: Key.ENTER, Tab: Key.TAB,
  Shift: Key.SHIFT, Backspace: Key.BACK_SPACE, PageDown: Key.PAGE_DOWN, F1: Key.F1, F5: Key.F5,
};

function press_webkit(session, key) {
  const value = webdriver_keys[key] || key;
  const actions = session.actions({ async: true });
  // A capital comes with Shift held, as a keyboard gives it.
  const shifted = key.length === 1 && key !== key.toLowerCase();
  if (shifted)
    actions.keyDown(Key.SHIFT);
  actions.keyDown(value).keyUp(value);
  if (shifted)
    actions.keyUp(Key.SHIFT);
  return actions.perform();
}

async function launch_webkit(webgl) {
  const driver = await start_webkit_driver();
  const run = (promise) => alive(driver, promise);
  // One session a page, each its own MiniBrowser, one at a time (WebKitWebDriver's limit): a page
  // that a failed test left open is closed first. Prompts stay open until a test answers them,
  // and navigation returns at once, so that a prompt during the load can be answered.
  let open_session = null;
  async function open(url, { width = 1000, height = 900, onDialog } = {}) {
    if (open_session)
      await run(open_session.quit()).catch(() => {});
    open_session = null;
    const args = ['--automation', ...(webgl ? [] : ['--enable-webgl=false'])];
    const session = WebDriver.createSession(new Executor(new HttpClient(driver.url)),
      new Capabilities({
        pageLoadStrategy: 'none',
        unhandledPromptBehavior: 'ignore',
        'webkitgtk:browserOptions': { binary: minibrowser(), args },
      }));
    await run(session.getSession());
    open_session = session;
    const find = (selector) => session.findElement(By.css(selector));
    const page = {
      version: (await run(session.getCapabilities())).get('browserVersion'),
      evaluate: (fn, ...args) =>
        run(session.executeScript(`return (${fn}).apply(null, arguments);`, ...args)),
      press: (key) => run(press_webkit(session, key)),
      click: async (selector) => run((await run(find(selector))).click()),
      hold: async (selector, ms) => run(session.actions({ async: true })
        .move({ origin: await run(find(selector)) }).press().pause(ms).release().perform()),
      screenshot: async () => Buffer.from(await run(session.takeScreenshot()), 'base64'),
      resize: (w, h) => resize_webkit(session, run, page, w, h),
      close: async () => {
        open_session = null;
        await run(session.quit());
      },
    };
    await page.resize(width, height);
    await run(session.get(url));
    if (onDialog)
      await answer_prompt(session, run, onDialog);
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
      if (open_session)
        await run(open_session.quit()).catch(() => {});
      if (!driver.dead) {
        driver.process.kill();
        await driver.ended;
      }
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
async function resize_webkit(session, run, page, width, height) {
  let w = width, h = height;
  for (let i = 0; i < 2; i++) {
    await run(session.manage().window().setRect({ width: w, height: h }));
    const [iw, ih] = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    if (iw === width && ih === height)
      return;
    w += width - iw;
    h += height - ih;
  }
}

// Waits for the page's one prompt and answers it as onDialog says.
async function answer_prompt(session, run, onDialog) {
  const alert = await run(session.wait(until.alertIsPresent(), 10000, 'no prompt came'));
  const answer = onDialog(await run(alert.getText()));
  if (answer === null)
    return run(alert.dismiss());
  await run(alert.sendKeys(answer));
  return run(alert.accept());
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
