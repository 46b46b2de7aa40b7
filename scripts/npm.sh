# Sourced by the scripts that drive the browsers: Node's packages for it, from
# tests/web/package-lock.json (puppeteer-core, which drives the chromium and firefox-esr that Debian
# installs, and pngjs), installed once.
# Node trusts its own list of certificate authorities; the system's is added, so that npm reaches
# the registry wherever apt and curl do.
command -v npm >/dev/null || "$root/scripts/deps" npm
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
  [ -f /etc/ssl/certs/ca-certificates.crt ] &&
    export NODE_EXTRA_CA_CERTS=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt}
  npm ci --prefix "$root/tests/web" --no-audit --no-fund --loglevel=error >/dev/null
fi
