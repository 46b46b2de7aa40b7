'use strict';
// The program's page: its arguments come from the address, its text output goes beneath the
// canvas byte for byte as a terminal would show it, and its questions are asked with the
// browser's prompt. The buttons under the canvas are keys; the canvas's name says in words what
// it shows. The page's script tag names the program's files and the service worker, whose names
// the build made from their content, so that no cache can answer with another version's.
var Module = (function () {
  const files = document.currentScript.dataset;
  const canvas = document.getElementById('canvas');
  const output = document.getElementById('output');
  const state = document.getElementById('state');
  const offline = document.getElementById('offline');
  const field = document.getElementById('c');
  const again = document.getElementById('again');
  const buttons = document.querySelectorAll('button[data-key]');
  const c = new URLSearchParams(location.search).get('c');
  const decoder = new TextDecoder();
  let given = c;
  let answer = null;
  let at = 0;
  let running = false;
  let over = false;

  function write(bytes) {
    output.textContent += decoder.decode(bytes, { stream: true });
  }

  // Standard input, a byte at a time: a line answered in the prompt dialog, whose question is the
  // text printed since the last line end, and echoed after it as a terminal echoes it. null ends
  // a read; Cancel ends the input.
  function stdin() {
    if (answer === null) {
      const text = output.textContent;
      const typed = window.prompt(text.slice(text.lastIndexOf('\n') + 1));
      if (typed === null)
        return null;
      given = typed;
      answer = new TextEncoder().encode(typed + '\n');
      at = 0;
      output.textContent += typed + '\n';
    }
    if (at < answer.length)
      return answer[at++];
    answer = null;
    return null;
  }

  function describe() {
    if (!running)
      return;
    canvas.setAttribute('aria-label', 'The Rössler attractor for c = ' +
      Module.exports.page_c().toFixed(2) + ', seen from elevation ' +
      Module.exports.page_elevation() + '° and azimuth ' + Module.exports.page_azimuth() + '°');
  }

  function started() {
    running = true;
    field.value = String(Module.exports.page_c());
    describe();
  }

  // The end, however it came: the keys grey out, a button starts the program again with the same
  // address, and a refused c sends the user to the form, whose field takes the focus.
  function ended(how) {
    running = false;
    over = true;
    let text = 'roessler has ended (' + how + ').';
    if (output.textContent.endsWith('c must be 2<c<20 !')) {
      text += given ? ' It refused c = ' + given + '.' : ' It was given no c.';
      text += ' Type a c from 2 to 20 in the form below and press Draw.';
      field.value = '';
      field.focus();
    }
    state.textContent = text;
    for (const button of buttons)
      button.disabled = true;
    again.hidden = false;
  }

  // The keys that the program reads, when its picture or one of its buttons has the focus and no
  // Ctrl, Alt or Meta is held. Every other key is the browser's: Tab, Enter and Space on a button
  // or link, F5, Page Down, what is typed into the form, q on a link.
  const program_keys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'r', 'R', 'q', 'Q',
    'Escape'];

  function for_program(event) {
    const on = event.target;
    return (on === canvas || on.dataset && on.dataset.key !== undefined) &&
      program_keys.includes(event.key) && !event.ctrlKey && !event.altKey && !event.metaKey;
  }

  // Registered before the toolkit's own listener on the window, so these run first: every other
  // key goes no further, and keeps its default action, which only a listener could cancel.
  for (const type of ['keydown', 'keyup'])
    window.addEventListener(type, function (event) {
      if (!for_program(event))
        event.stopImmediatePropagation();
    }, true);
  // After the toolkit has handed the key to the program: the new angles.
  window.addEventListener('keydown', describe);

  // The buttons are keys: a press is the key's press and release, delivered to the canvas as the
  // keyboard delivers it. A button held repeats its key after 500 ms every 50 ms, as a held key
  // does; a pressed button leaves the focus where it was.
  function send(key) {
    for (const type of ['keydown', 'keyup'])
      canvas.dispatchEvent(new KeyboardEvent(type, { key: key, bubbles: true, cancelable: true }));
  }

  for (const button of buttons) {
    const key = button.dataset.key;
    let timer = 0;
    const repeat = function () {
      send(key);
      timer = running ? setTimeout(repeat, 50) : 0;
    };
    const release = function () {
      clearTimeout(timer);
      timer = 0;
    };
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      release();
      send(key);
      timer = running ? setTimeout(repeat, 500) : 0;
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave'])
      button.addEventListener(type, release);
    // Enter or Space on the focused button; a pointer's click has been sent already.
    button.addEventListener('click', function (event) {
      if (event.detail === 0)
        send(key);
    });
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }
  again.addEventListener('click', function () { location.reload(); });

  // On a touch screen the help speaks of the buttons.
  if (window.matchMedia('(pointer: coarse)').matches)
    document.getElementById('help').textContent = 'Tap the arrows under the picture to turn the ' +
      'view and r to draw a new trajectory; Quit ends the program.';

  // Where the program cannot run at all: the page says why, and starts nothing. The program's
  // script, already on its way, finds a Module whose WebAssembly never comes, and waits for it.
  function refuse(why) {
    state.textContent = why;
    for (const button of buttons)
      button.disabled = true;
    return { instantiateWasm: function () {} };
  }

  // A host's security policy may forbid compiling WebAssembly (a script-src without
  // 'wasm-unsafe-eval'): the smallest module tells.
  function webassembly_forbidden() {
    if (typeof WebAssembly !== 'object')
      return false;
    try {
      new WebAssembly.Module(Uint8Array.of(0, 97, 115, 109, 1, 0, 0, 0));
      return false;
    } catch (error) {
      return error instanceof WebAssembly.CompileError;
    }
  }

  // Why the page is not kept for a visit without the network, as one sentence.
  function not_kept(reason) {
    offline.textContent = 'Not kept for use offline: ' + reason + (reason.endsWith('.') ? '' : '.');
    offline.hidden = false;
  }

  if (c !== null)
    field.value = c;
  // The keys go to the picture from the start; focused once the first frame is done, since the
  // focus needs the page's layout: in that frame the program draws its first picture before the
  // page is laid out, and a focus at its start would bring the layout ahead of the picture.
  // Whatever has the focus by then (the form after a quick refusal, a link the user chose) keeps
  // it.
  requestAnimationFrame(function () {
    setTimeout(function () {
      if (document.activeElement === document.body)
        canvas.focus({ preventScroll: true });
    });
  });

  // Opened as a file, the page has no worker to keep it for a visit offline, and a browser may not
  // load its program at all: the page says what to do instead, and starts nothing.
  if (location.protocol === 'file:')
    return refuse('This page must be served by a web server: opened as a file, it cannot load ' +
      'its program. In its folder run "python3 -m http.server 8000" and open ' +
      'http://localhost:8000/ instead.');
  if (webassembly_forbidden())
    return refuse('This site\'s Content-Security-Policy does not let the page run WebAssembly, ' +
      'which its program is: the policy\'s script-src needs \'wasm-unsafe-eval\'.');
  // Kept for a visit without the network: the page, the program and its icons, fetched once the
  // page has loaded, so that they never compete with the first picture. A copy that could not be
  // kept is said so, with the worker's reason; so is a browser that runs no worker here. A page
  // that a kept copy answered (offline, say) is kept already, whatever its registration says.
  if (!window.isSecureContext)
    not_kept('browsers keep a page only when it is served over HTTPS (or from this machine)');
  else if (!('serviceWorker' in navigator))
    not_kept('this browser runs no service workers here (switched off, or a private window)');
  else
    window.addEventListener('load', function () {
      navigator.serviceWorker.onmessage = function (event) {
        if (event.data && event.data.offline)
          not_kept(event.data.offline);
      };
      navigator.serviceWorker.register(files.worker).catch(function (error) {
        if (!navigator.serviceWorker.controller)
          not_kept(error.message);
      });
    });
  // A program that never arrives (the network cut off) ends the page's wait for it: its script
  // element's error reaches the window only on the way down.
  window.addEventListener('error', function (event) {
    if (event.target instanceof HTMLScriptElement && event.target.id === 'program')
      ended('stopped: ' + files.program + ' did not load');
  }, true);
  window.addEventListener('unhandledrejection', function (event) {
    if (!running && !over)
      ended('stopped: ' + event.reason);
  });

  // The program's WebAssembly, which its script hands over as base64 text (Module.webassembly):
  // decoded by the browser where it can, else a byte at a time.
  function webassembly_bytes() {
    if (Uint8Array.fromBase64)
      return Uint8Array.fromBase64(Module.webassembly);
    const text = atob(Module.webassembly);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++)
      bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // The WebAssembly compiled and started as the program's script runs, so that main and the first
  // pass follow its arrival at once, before the page is first painted where the script came
  // quickly: waiting for a compile in the background, or for a request, lets a frame come first.
  // A browser that compiles only small modules on the page's thread (older Chromium: 4 KB) says
  // so with a RangeError, and compiles it in the background instead. The program's own errors,
  // once it runs, are the toolkit's to report.
  function instantiate(imports, receive) {
    const bytes = webassembly_bytes();
    let module, instance;
    try {
      module = new WebAssembly.Module(bytes);
      instance = new WebAssembly.Instance(module, imports);
    } catch (error) {
      if (!(error instanceof RangeError)) {
        ended('stopped: ' + error);
        return;
      }
      WebAssembly.instantiate(bytes, imports).then(function (result) {
        receive(result.instance, result.module);
      }, function (later) { ended('stopped: ' + later); });
      return;
    }
    receive(instance, module);
  }

  return {
    canvas: canvas,
    arguments: c === null ? [] : [c],
    instantiateWasm: instantiate,
    stdin: stdin,
    stdout: write,
    stderr: write,
    onRuntimeInitialized: function () { state.textContent = 'Running.'; },
    // Once main has handed over to the main loop: the program runs.
    postRun: started,
    onExit: function (status) { ended('status ' + status); },
    onAbort: function (what) { ended('stopped: ' + what); },
  };
})();
