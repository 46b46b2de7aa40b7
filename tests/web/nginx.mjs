// Debian's nginx as the tests' web host, with a prefix of the test's own (a temporary folder:
// configuration, logs, temporary files, the proxy's cache) and ports of its own, one process
// (master_process off), as a real host serves a site: Debian's MIME types, gzip, and
// Cache-Control: max-age=86400 on every answer. Optionally:
//   proxy: true        a caching proxy in front, as a CDN is: it keeps .js and .wasm answers by
//                      path (the query ignored) for a day, whatever the browser or the host say
//                      of caching; its address is host.proxy_url
//   policy: '...'      a Content-Security-Policy header on every answer
//   redirect: [from, to]   the path from answers 301 to the path to
//   octet_wasm: true   .wasm served as application/octet-stream, as hosts without its type do
//   no_index: true     no index document: a folder's address answers 403, as object stores do
//   brotli: true       brotli as well as gzip (Debian's libnginx-mod-http-brotli-filter), which
//                      browsers ask for only over HTTPS
//   tls: true          HTTPS, with a certificate of its own made for 127.0.0.1 (the browser must
//                      be told to accept it)
// start_nginx(root, options) resolves to { url, proxy_url, stop(), restart(options) }; root is
// the folder served, which the test changes as a deploy would.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

const compressed = 'text/css application/javascript text/javascript application/wasm application/json';

function configuration(prefix, root, ports, { proxy = false, policy = null, redirect = null,
  octet_wasm = false, no_index = false, brotli = false, tls = false }) {
  const headers = ['add_header Cache-Control "max-age=86400" always;'];
  if (policy)
    headers.push(`add_header Content-Security-Policy "${policy}" always;`);
  const origin = `http://127.0.0.1:${ports.origin}`;
  return `${brotli ? 'load_module /usr/lib/nginx/modules/ngx_http_brotli_filter_module.so;' : ''}
daemon off;
master_process off;
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${prefix}/access.log;
  client_body_temp_path ${prefix}/body;
  proxy_temp_path ${prefix}/proxy;
  fastcgi_temp_path ${prefix}/fastcgi;
  uwsgi_temp_path ${prefix}/uwsgi;
  scgi_temp_path ${prefix}/scgi;
  gzip on;
  gzip_types ${compressed};
  ${brotli ? `brotli on;
  brotli_types ${compressed};` : ''}
  absolute_redirect off;
  server {
    listen 127.0.0.1:${ports.origin}${tls ? ' ssl' : ''};
    ${tls ? `ssl_certificate ${prefix}/cert.pem;
    ssl_certificate_key ${prefix}/key.pem;` : ''}
    root ${root};
    ${no_index ? 'index no-such-file;' : ''}
    ${headers.join('\n    ')}
    ${redirect ? `location = ${redirect[0]} { return 301 ${redirect[1]}; }` : ''}
    ${octet_wasm ? 'location ~ \\.wasm$ { types { } default_type application/octet-stream; }' : ''}
  }
  ${proxy ? `proxy_cache_path ${prefix}/cache keys_zone=files:1m;
  server {
    listen 127.0.0.1:${ports.proxy};
    proxy_http_version 1.1;
    location / { proxy_pass ${origin}; }
    location ~ \\.(js|wasm)$ {
      proxy_pass ${origin};
      proxy_cache files;
      proxy_cache_key $uri;
      proxy_cache_valid 200 1d;
      proxy_ignore_headers Cache-Control Expires;
      add_header X-Cache $upstream_cache_status;
    }
  }` : ''}
}
`;
}

async function listening(port, process_, log) {
  for (let i = 0; i < 500; i++) {
    if (process_.exitCode !== null || process_.signalCode !== null)
      throw new Error(`nginx ended: ${fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : ''}`);
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => {
        socket.end();
        resolve(true);
      });
      socket.on('error', () => resolve(false));
    });
    if (up)
      return;
    await sleep(20);
  }
  throw new Error('nginx did not listen in 10 s');
}

export async function start_nginx(root, options = {}) {
  const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'roessler-nginx-'));
  const ports = { origin: await free_port(), proxy: await free_port() };
  let process_ = null;

  async function run(opts) {
    fs.writeFileSync(path.join(prefix, 'nginx.conf'), configuration(prefix, root, ports, opts));
    const log = path.join(prefix, 'error.log');
    process_ = spawn('/usr/sbin/nginx', ['-p', prefix, '-c', 'nginx.conf', '-e', log],
      { stdio: 'ignore' });
    await listening(ports.origin, process_, log);
    if (opts.proxy)
      await listening(ports.proxy, process_, log);
  }

  async function stop() {
    if (process_.exitCode === null && process_.signalCode === null) {
      const ended = new Promise((resolve) => process_.on('exit', resolve));
      process_.kill('SIGTERM');
      await ended;
    }
  }

  if (options.tls)
    execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1',
      '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
      '-keyout', path.join(prefix, 'key.pem'), '-out', path.join(prefix, 'cert.pem')],
    { stdio: 'ignore' });
  await run(options);
  return {
    url: `${options.tls ? 'https' : 'http'}://127.0.0.1:${ports.origin}/`,
    proxy_url: `http://127.0.0.1:${ports.proxy}/`,
    stop,
    // The same host on the same ports with other options, as a host's configuration changes.
    restart: async (opts) => {
      await stop();
      await run(opts);
    },
    // The host gone for good, its folder removed.
    close: async () => {
      await stop();
      fs.rmSync(prefix, { recursive: true, force: true });
    },
  };
}
