# Sourced by the scripts that drive Chromium: Node's packages for it, from tests/web/package-lock.json
# (puppeteer-core, which drives the chromium that Debian installs, and pngjs), installed once.
command -v npm >/dev/null || "$root/scripts/deps" npm
[ -d "$root/tests/web/node_modules/puppeteer-core" ] ||
  npm ci --prefix "$root/tests/web" --no-audit --no-fund --loglevel=error >/dev/null
