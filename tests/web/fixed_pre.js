// Put before the toolkit in the program's script of the test-only web build of the viewer, never
// into the site's: its draws come from the page's address (?draws=4321,27000), as the environment
// variable that tools/offscreen/draws.cpp reads, which the C library asks of the imports that
// this adds; each drawing pass (each animation frame that the toolkit asks for draws one) is
// timed, from its start until the canvas holds its picture, into Module['passes'] as [start,
// end] in ms since the page began to load; the page's uncaught errors gather in
// Module['errors'], as every engine can be asked for them, with the page's breaches of a
// security policy; and the version that the tests wrote into a copy of the site's WebAssembly (a
// custom section "version", tests/web/versions.mjs), to tell two versions of the site apart, goes
// into Module['wasm_version'] as the page's module is instantiated. For the benchmark's account
// of the first picture, Module['marks'] has when the runtime was ready (the WebAssembly compiled
// and instantiated) and when main had handed over to the main loop. The names that the tests
// read are quoted, as the page's script quotes them.
(function () {
  Module['errors'] = [];
  window.addEventListener('error', function (event) {
    Module['errors'].push(String(event.message));
  });
  window.addEventListener('unhandledrejection', function (event) {
    Module['errors'].push(String(event.reason));
  });
  document.addEventListener('securitypolicyviolation', function (event) {
    Module['errors'].push('policy: ' + event.violatedDirective + ' ' + event.blockedURI);
  });

  const environment = new TextEncoder().encode('ROESSLER_TEST_DRAWS=' +
    (new URLSearchParams(location.search).get('draws') || '0') + '\0');
  let memory;
  const instantiate = Module['instantiateWasm'];
  Module['instantiateWasm'] = function (imports, receive) {
    imports['wasi_snapshot_preview1']['environ_sizes_get'] = function (count, size) {
      new Int32Array(memory.buffer)[count >> 2] = 1;
      new Int32Array(memory.buffer)[size >> 2] = environment.length;
      return 0;
    };
    imports['wasi_snapshot_preview1']['environ_get'] = function (pointers, at) {
      new Int32Array(memory.buffer)[pointers >> 2] = at;
      new Uint8Array(memory.buffer).set(environment, at);
      return 0;
    };
    return instantiate(imports, function (instance, module) {
      memory = instance.exports['memory'];
      const version = WebAssembly.Module.customSections(module, 'version');
      if (version.length)
        Module['wasm_version'] = String.fromCharCode(new Uint8Array(version[0])[0]);
      receive(instance, module);
    });
  };

  Module['marks'] = {};
  const started = Module['postRun'];
  Module['postRun'] = function () {
    Module['marks']['main'] = performance.now();
    started();
  };
  const ready = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    Module['marks']['runtime'] = performance.now();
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
    ready();
  };
})();
