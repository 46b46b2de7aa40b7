# Sourced by the scripts that build the web site or drive the browsers: Node's packages for a
# folder, from its package-lock.json:
#   node_packages tests/web        puppeteer-core, which drives the chromium and firefox-esr that
#                                  Debian installs, pngjs and axe-core
#   node_packages src/web/closure  Closure Compiler, which the web build's link runs
# Node trusts its own list of certificate authorities; the system's is added, so that npm reaches
# the registry wherever apt and curl do.
node_packages() {
  local folder=$root/$1
  command -v npm >/dev/null || "$root/scripts/deps" npm
  # Again whenever the lock file is newer than what npm installed from it. One install at a time,
  # under a lock on the lock file: scripts/test may prepare the packages while a step needs them,
  # and two installs in one folder break each other.
  (
    flock 9
    if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
       [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
      [ -f /etc/ssl/certs/ca-certificates.crt ] &&
        export NODE_EXTRA_CA_CERTS=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt}
      npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error >/dev/null
    fi
  ) 9<"$folder/package-lock.json"
}
