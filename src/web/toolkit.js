'use strict';
// The program's toolkit on the web, and all of its run-time: what the WebAssembly imports, which
// is GLUT over the canvas and its keys, the WebGL calls of the GL layer (gl.cpp), and the few
// system calls of the C library (WASI: the arguments, the clock, the standard streams, the exit).
// It runs as the program's script, after the line that holds the WebAssembly, and starts it:
//   Module, made by the page: canvas; arguments (after the program's name); stdin() (a byte, or
//   null at the end of a line or of the input), stdout(bytes), stderr(bytes) (each write's
//   bytes, a Uint8Array of their own);
//   instantiateWasm(imports, receive) (compiles the WebAssembly, calls receive(instance, module));
//   onRuntimeInitialized() before main; postRun() once main has handed over to the main loop;
//   onExit(status); onAbort(what), for a program stopped by an error.
// It gives Module.exports, the program's exports. main runs until glutMainLoop, which leaves it
// by an exception, as freeglut's never returns; the program then lives in the page's events.
(function () {
  const page = Module;
  const unwind = {};
  const exited = {};
  let exports, memory, table, gl;
  let over = false;

  function bytes() {
    return new Uint8Array(memory.buffer);
  }

  function words() {
    return new Int32Array(memory.buffer);
  }

  function text(at, length) {
    const all = bytes();
    let end = at;
    while (length === undefined ? all[end] : end < at + length)
      end++;
    return new TextDecoder().decode(all.subarray(at, end));
  }

  // Runs a call into the program: its exit and the main loop's start leave it by our markers;
  // any other error stops the program, and goes on to the page's error handlers.
  function run(call) {
    try {
      call();
    } catch (error) {
      if (error === unwind)
        page.postRun();
      else if (error !== exited) {
        end();
        page.onAbort(String(error));
        throw error;
      }
    }
  }

  // GLUT: one window, the canvas; the display, reshape and key callbacks, as table indices.
  const glut = { width: 300, height: 300, mode: 0, display: 0, reshape: 0, keyboard: 0,
    special: 0, frame: 0 };
  // GLUT's special keys; any other key of one character is a character of the keyboard
  // callback's, and these name the rest that have one.
  const special_keys = { ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103,
    PageUp: 104, PageDown: 105, Home: 106, End: 107, Insert: 108 };
  const character_keys = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Delete: 127 };

  function callback(index) {
    return table.get(index);
  }

  // A key with Ctrl, Alt or Meta held is the browser's; one that a callback takes loses its default
  // action (an arrow scrolls nothing).
  function key_down(event) {
    if (event.ctrlKey || event.altKey || event.metaKey)
      return;
    const key = event.key;
    const f = /^F([1-9]|1[0-2])$/.exec(key);
    const special = f ? Number(f[1]) : special_keys[key];
    const character = key.length === 1 ? key.charCodeAt(0) : character_keys[key];
    if (special !== undefined && glut.special) {
      event.preventDefault();
      run(function () { callback(glut.special)(special, 0, 0); });
    } else if (character < 256 && glut.keyboard) {
      event.preventDefault();
      run(function () { callback(glut.keyboard)(character, 0, 0); });
    }
  }

  function draw() {
    glut.frame = 0;
    run(function () { callback(glut.display)(); });
  }

  // The end of the program: no key reaches it, and no frame is drawn.
  function end() {
    over = true;
    window.removeEventListener('keydown', key_down, true);
    cancelAnimationFrame(glut.frame);
  }

  const toolkit = {
    glutInit: function () {},
    glutInitWindowPosition: function () {},
    glutInitWindowSize: function (width, height) {
      glut.width = width;
      glut.height = height;
    },
    glutInitDisplayMode: function (mode) {
      glut.mode = mode;
    },
    // The canvas's WebGL context, as the display mode asks (GLUT_ALPHA, GLUT_DEPTH, GLUT_STENCIL,
    // GLUT_MULTISAMPLE); 0 where the browser has none. The keys are read from the window, before
    // the page's own listeners of the bubbling phase.
    glutCreateWindow: function () {
      gl = page.canvas.getContext('webgl', { alpha: (glut.mode & 8) !== 0,
        depth: (glut.mode & 16) !== 0, stencil: (glut.mode & 32) !== 0,
        antialias: (glut.mode & 128) !== 0 });
      if (!gl)
        return 0;
      window.addEventListener('keydown', key_down, true);
      return 1;
    },
    glutDisplayFunc: function (f) { glut.display = f; },
    glutReshapeFunc: function (f) { glut.reshape = f; },
    glutKeyboardFunc: function (f) { glut.keyboard = f; },
    glutSpecialFunc: function (f) { glut.special = f; },
    glutReshapeWindow: function (width, height) {
      page.canvas.width = width;
      page.canvas.height = height;
      if (glut.reshape)
        callback(glut.reshape)(width, height);
    },
    // One pass in the next animation frame, however often it is asked for before.
    glutPostRedisplay: function () {
      if (glut.display && !glut.frame && !over)
        glut.frame = requestAnimationFrame(draw);
    },
    glutMainLoop: function () {
      toolkit.glutReshapeWindow(glut.width, glut.height);
      toolkit.glutPostRedisplay();
      throw unwind;
    },

    // The WebGL calls of the GL layer, its objects numbered from 1 as GL numbers them.
    // The context's text for name (its version, for one), kept for the program's life.
    glGetString: function (name) {
      const encoded = new TextEncoder().encode(String(gl.getParameter(name) || '') + '\0');
      const at = exports.malloc(encoded.length);
      bytes().set(encoded, at);
      return at;
    },
    emscripten_glCreateShader: function (kind) { return keep(gl.createShader(kind)); },
    emscripten_glShaderSource: function (shader, count, strings, lengths) {
      let source = '';
      for (let i = 0; i < count; i++)
        source += text(words()[(strings >> 2) + i],
          lengths ? words()[(lengths >> 2) + i] : undefined);
      gl.shaderSource(objects[shader], source);
    },
    emscripten_glCompileShader: function (shader) { gl.compileShader(objects[shader]); },
    emscripten_glCreateProgram: function () { return keep(gl.createProgram()); },
    emscripten_glAttachShader: function (program, shader) {
      gl.attachShader(objects[program], objects[shader]);
    },
    emscripten_glBindAttribLocation: function (program, index, name) {
      gl.bindAttribLocation(objects[program], index, text(name));
    },
    emscripten_glLinkProgram: function (program) { gl.linkProgram(objects[program]); },
    emscripten_glUseProgram: function (program) { gl.useProgram(objects[program]); },
    emscripten_glGenBuffers: function (n, at) { generate(n, at, gl.createBuffer); },
    emscripten_glBindBuffer: function (target, buffer) {
      gl.bindBuffer(target, objects[buffer]);
    },
    emscripten_glBufferData: function (target, size, data, usage) {
      gl.bufferData(target, bytes().subarray(data, data + size), usage);
    },
    emscripten_glEnableVertexAttribArray: function (index) {
      gl.enableVertexAttribArray(index);
    },
    emscripten_glVertexAttribPointer: function (index, size, type, normalized, stride, offset) {
      gl.vertexAttribPointer(index, size, type, normalized !== 0, stride, offset);
    },
    emscripten_glGenTextures: function (n, at) { generate(n, at, gl.createTexture); },
    emscripten_glBindTexture: function (target, texture) {
      gl.bindTexture(target, objects[texture]);
    },
    emscripten_glTexParameteri: function (target, name, value) {
      gl.texParameteri(target, name, value);
    },
    emscripten_glGetIntegerv: function (name, at) {
      const value = gl.getParameter(name);
      words().set(typeof value === 'number' ? [value] : value, at >> 2);
    },
    // The GL layer's textures are RGBA, a byte a component.
    emscripten_glTexImage2D: function (target, level, internal, width, height, border, format,
      type, pixels) {
      gl.texImage2D(target, level, internal, width, height, border, format, type,
        pixels ? bytes().subarray(pixels, pixels + width * height * 4) : null);
    },
    emscripten_glTexSubImage2D: function (target, level, x, y, width, height, format, type,
      pixels) {
      gl.texSubImage2D(target, level, x, y, width, height, format, type,
        bytes().subarray(pixels, pixels + width * height * 4));
    },
    emscripten_glDrawArrays: function (mode, first, count) { gl.drawArrays(mode, first, count); },
    emscripten_glViewport: function (x, y, width, height) { gl.viewport(x, y, width, height); },
    emscripten_glFlush: function () { gl.flush(); },
  };

  const objects = [null];

  function keep(object) {
    objects.push(object);
    return objects.length - 1;
  }

  function generate(n, at, make) {
    for (let i = 0; i < n; i++)
      words()[(at >> 2) + i] = keep(make.call(gl));
  }

  // The arguments, the program's name first, as the C library asks for them.
  let argv;

  // The standard streams are a terminal's: standard input reads what the line has, up to the
  // buffers' room, and nothing at its end; none can seek (the C library tries as it puts back
  // input that it read ahead). The error numbers are WASI's.
  const system = {
    args_sizes_get: function (count, size) {
      words()[count >> 2] = argv.length;
      words()[size >> 2] = argv.reduce(function (sum, arg) { return sum + arg.length; }, 0);
      return 0;
    },
    args_get: function (pointers, at) {
      for (const arg of argv) {
        words()[pointers >> 2] = at;
        bytes().set(arg, at);
        pointers += 4;
        at += arg.length;
      }
      return 0;
    },
    clock_time_get: function (clock, precision, at) {
      new DataView(memory.buffer).setBigUint64(at, BigInt(Date.now()) * 1000000n, true);
      return 0;
    },
    fd_write: function (fd, iov, count, written) {
      if (fd !== 1 && fd !== 2)
        return 8; // EBADF
      const put = fd === 1 ? page.stdout : page.stderr;
      let total = 0;
      for (let i = 0; i < count; i++, iov += 8) {
        const at = words()[iov >> 2], length = words()[iov + 4 >> 2];
        if (length)
          put(bytes().slice(at, at + length));
        total += length;
      }
      words()[written >> 2] = total;
      return 0;
    },
    fd_read: function (fd, iov, count, read) {
      if (fd !== 0)
        return 8; // EBADF
      let total = 0;
      for (let i = 0; i < count; i++, iov += 8) {
        const at = words()[iov >> 2], length = words()[iov + 4 >> 2];
        let got = 0, byte;
        while (got < length && (byte = page.stdin()) !== null)
          bytes()[at + got++] = byte;
        total += got;
        if (got < length)
          break;
      }
      words()[read >> 2] = total;
      return 0;
    },
    fd_seek: function () { return 70; }, // ESPIPE
    fd_close: function () { return 0; },
    // The C library has flushed the streams: the toolkit lets go of the keys, the window goes
    // away as the desktop's does (the canvas keeps one pixel, and its black background shows),
    // and the page hears.
    proc_exit: function (status) {
      end();
      page.canvas.width = page.canvas.height = 1;
      page.onExit(status);
      throw exited;
    },
  };

  function start(instance) {
    argv = ['roessler'].concat(page.arguments).map(function (argument) {
      return new TextEncoder().encode(argument + '\0');
    });
    exports = instance.exports;
    memory = exports.memory;
    table = exports.__indirect_function_table;
    page.exports = exports;
    page.onRuntimeInitialized();
    run(exports._start);
  }

  page.instantiateWasm({ env: toolkit, wasi_snapshot_preview1: system }, start);
})();
