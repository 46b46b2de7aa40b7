// Linked before the test-only web build of the viewer, never into the site: its draws come from
// the page's address (?draws=4321,27000, read by tools/offscreen/draws.cpp); each drawing pass (each
// animation frame that the toolkit asks for draws one) is timed, from its start until the canvas
// holds its picture, into Module['passes'] as [start, end] in ms since the page began to load; the
// page's uncaught errors gather in Module['errors'], as every engine can be asked for them (the
// program's exit, which the page expects, is none), with the page's breaches of a security
// policy; and the version that the tests wrote into a copy of the site's WebAssembly (a custom
// section "version", tests/web/versions.mjs), to tell two versions of the site apart, goes into
// Module['wasm_version'] as the page's module is instantiated. For the benchmark's account of the
// first picture, Module['marks'] has when the runtime was ready (the WebAssembly compiled and
// instantiated) and when main returned. The names that the tests read are quoted: Closure
// Compiler, which the build runs over this script with the runtime's, renames the others.
Module['errors'] = [];
window.addEventListener('error', function (event) {
  if (!(event.error && event.error.name === 'ExitStatus'))
    Module['errors'].push(String(event.message));
});
window.addEventListener('unhandledrejection', function (event) {
  Module['errors'].push(String(event.reason));
});
document.addEventListener('securitypolicyviolation', function (event) {
  Module['errors'].push('policy: ' + event.violatedDirective + ' ' + event.blockedURI);
});
const instantiate = Module['instantiateWasm'];
Module['instantiateWasm'] = function (imports, receive) {
  return instantiate(imports, function (instance, module) {
    const version = WebAssembly.Module.customSections(module, 'version');
    if (version.length)
      Module['wasm_version'] = String.fromCharCode(new Uint8Array(version[0])[0]);
    receive(instance, module);
  });
};
Module['marks'] = {};
Module['postRun'] = [].concat(Module['postRun'] || [], function () {
  Module['marks']['main'] = performance.now();
});
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  Module['marks']['runtime'] = performance.now();
  ENV['ROESSLER_TEST_DRAWS'] = new URLSearchParams(location.search).get('draws') || '0';
  const pixel = new Uint8Array(4);
  Module['passes'] = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (func) {
    return raf(function (t) {
      const start = performance.now();
      func(t);
      const gl = Module['canvas'].getContext('webgl');
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel); // waits for the drawing
      Module['passes'].push([start, performance.now()]);
    });
  };
});
