# Sourced by the scripts that prove the project in a newly bootstrapped Debian 12 root (scripts/fresh,
# scripts/distro), as root:
#   bootstrap VARIANT ROOT [PACKAGE ...]   mmdebstrap's root of that variant, with those packages
#   in_root ROOT SCRIPT                     runs SCRIPT in ROOT, in a private mount namespace
#   in_root_offline ROOT SCRIPT             the same in a network namespace of its own: no network

# bootstrap fetches from the apt sources this machine is configured with, and with its download
# settings (Acquire::...), so that it reaches what this machine reaches. dpkg in the root does not
# wait for each file to reach the disk (force-unsafe-io, as in Debian's container images): a root
# that is thrown away after the run needs no crash safety, and its many installs take a quarter
# less time.
bootstrap() {
  local variant=$1 dir=$2 sources=() aptopts=() f include
  shift 2
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$f" ] && sources+=("$f")
  done
  [ ${#sources[@]} -gt 0 ] || { echo "no apt sources in /etc/apt" >&2; return 1; }
  for f in /etc/apt/apt.conf.d/*; do
    grep -q '^[[:space:]]*Acquire::' "$f" 2>/dev/null && aptopts+=("--aptopt=$f")
  done
  include=$(IFS=,; echo "$*")
  mmdebstrap --variant="$variant" --quiet --dpkgopt=force-unsafe-io "${aptopts[@]}" \
    ${include:+--include="$include"} bookworm "$dir" "${sources[@]}"
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
}

# /proc, /dev, /sys and a private /tmp exist only inside the namespace and go with it. Nothing is
# set but the basics.
in_root() { # in_root ROOT SCRIPT
  unshare --mount --propagation private bash -euo pipefail -c '
    r=$1
    mount -t proc proc "$r/proc"
    mount --rbind /dev "$r/dev"
    mount --rbind /sys "$r/sys"
    mount -t tmpfs tmpfs "$r/tmp"
    chroot "$r" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
      bash -euo pipefail -c "$2" </dev/null
  ' in_root "$1" "$2"
}
in_root_offline() { # in_root_offline ROOT SCRIPT
  unshare --net bash -c 'source "$1"; in_root "$2" "$3"' \
    in_root_offline "${BASH_SOURCE[0]}" "$1" "$2"
}
