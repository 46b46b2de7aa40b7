// Linked before the test-only web build of the viewer, never into the site: its draws come from
// the page's address (?draws=4321,27000, read by tests/draws.cpp); each drawing pass is timed,
// from its start until the canvas holds its picture, into Module.passes as [start, end] in ms
// since the page began to load; and the page's uncaught errors gather in Module.errors, as every
// engine can be asked for them (the program's exit, which the page expects, is none).
Module.errors = [];
window.addEventListener('error', function (event) {
  if (!(event.error && event.error.name === 'ExitStatus'))
    Module.errors.push(String(event.message));
});
window.addEventListener('unhandledrejection', function (event) {
  Module.errors.push(String(event.reason));
});
Module.preRun = [].concat(Module.preRun || [], function () {
  ENV.ROESSLER_TEST_DRAWS = new URLSearchParams(location.search).get('draws') || '0';
  const run = Browser.mainLoop.runIter;
  const pixel = new Uint8Array(4);
  Module.passes = [];
  Browser.mainLoop.runIter = function (func) {
    const start = performance.now();
    run.call(this, func);
    const gl = Module.ctx;
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel); // waits for the drawing
    Module.passes.push([start, performance.now()]);
  };
});
