// Versions of the test-only site, for the rows that deploy one over another: the program's files
// copied, its script ending by setting Module.version and its WebAssembly by a custom section
// "version" (which fixed_pre.js reads into Module.wasm_version), then made into a site by the
// build's own site.cmake, which puts that WebAssembly into the site's program script, so that
// each version has the names and the worker that a build of its own would give it.
//   make_version(site, dir, 'B')   dir/site: the site of the folder site (its program in
//                                  site-program/) as version B; returns that folder, the names
//                                  of its program's script and its worker, and its key
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const source = new URL('../../src/web/', import.meta.url).pathname;

export function make_version(site, dir, version) {
  const program = path.join(dir, 'program');
  fs.mkdirSync(program, { recursive: true });
  fs.writeFileSync(path.join(program, 'roessler.js'),
    fs.readFileSync(`${site}-program/roessler.js`, 'utf8') + `\nModule.version = '${version}';\n`);
  // Section 0 (custom), 9 bytes: the name's length, "version", the version's one letter.
  const section = Buffer.concat([Buffer.from([0, 9, 7]), Buffer.from(`version${version}`)]);
  fs.writeFileSync(path.join(program, 'roessler.wasm'),
    Buffer.concat([fs.readFileSync(`${site}-program/roessler.wasm`), section]));
  const out = path.join(dir, 'site');
  execFileSync('cmake', [`-DPROGRAM=${program}`, `-DSITE=${out}`, '-P',
    path.join(source, 'site.cmake')]);
  // The names as the page gives them.
  const page = fs.readFileSync(path.join(out, 'index.html'), 'utf8');
  const named = (attribute) => new RegExp(`${attribute}="([^"]+)"`).exec(page)[1];
  const worker = named('data-worker');
  return {
    dir: out,
    program: named('data-program'),
    worker,
    key: worker.slice('service-worker-'.length, -'.js'.length),
  };
}
