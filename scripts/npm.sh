# Sourced by the scripts that drive the browsers: Node's packages for it, from
# tests/web/package-lock.json (puppeteer-core, which drives the chromium and firefox-esr that Debian
# installs, pngjs and axe-core).
# Node trusts its own list of certificate authorities; the system's is added, so that npm reaches
# the registry wherever apt and curl do.
command -v npm >/dev/null || "$root/scripts/deps" npm
# Again whenever the lock file is newer than what npm installed from it. One install at a time,
# under a lock on the lock file: scripts/test may prepare the packages while a step needs them, and
# two installs in one folder break each other.
(
  flock 9
  if [ ! -f "$root/tests/web/node_modules/.package-lock.json" ] ||
     [ "$root/tests/web/package-lock.json" -nt "$root/tests/web/node_modules/.package-lock.json" ]; then
    [ -f /etc/ssl/certs/ca-certificates.crt ] &&
      export NODE_EXTRA_CA_CERTS=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt}
    npm ci --prefix "$root/tests/web" --no-audit --no-fund --loglevel=error >/dev/null
  fi
) 9<"$root/tests/web/package-lock.json"
