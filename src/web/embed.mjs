// Writes the site's program script: the runtime's script after a line that hands the page the
// program's WebAssembly as base64 text (Module.webassembly). The page compiles and starts it as
// that script runs, with no request of its own to wait for (page.js).
//   node embed.mjs roessler.wasm roessler.js out.js
import fs from 'node:fs';

const [wasm, script, out] = process.argv.slice(2);
const text = fs.readFileSync(wasm).toString('base64');
fs.writeFileSync(out, `Module.webassembly = '${text}';\n${fs.readFileSync(script, 'utf8')}`);
