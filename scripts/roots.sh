# Sourced by the scripts that prove the project in a newly bootstrapped Debian root (scripts/fresh,
# scripts/distro), as root:
#   release_name RELEASE                    the codename of a supported release: 13, 12 or sid
#                                           (or the codename itself); fails on any other
#   bootstrap RELEASE VARIANT ROOT [PACKAGE ...]   mmdebstrap's root of that release and variant,
#                                           with those packages
#   in_root ROOT SCRIPT                     runs SCRIPT in ROOT, in a private mount namespace
#   in_root_offline ROOT SCRIPT             the same in a network namespace of its own: no network

# The releases a user installs today: 13 is Debian's stable release, 12 the one before; sid, the
# next, changes daily and is tried by hand, not in CI.
release_name() {
  case $1 in
    13 | trixie) echo trixie ;;
    12 | bookworm) echo bookworm ;;
    sid | unstable) echo sid ;;
    *) echo "not a supported Debian release: '$1' (13, 12 or sid)" >&2; return 2 ;;
  esac
}

# release_sources CODENAME: the release's own apt sources (its updates and security suites too,
# which sid has not), on the Debian mirrors this machine is configured with, or Debian's own.
release_sources() {
  local codename=$1 mirror security
  mirror=$(apt-get indextargets --format '$(REPO_URI)' 'LABEL: Debian' 2>/dev/null | head -n 1)
  security=$(apt-get indextargets --format '$(REPO_URI)' 'LABEL: Debian-Security' 2>/dev/null | head -n 1)
  mirror=${mirror:-http://deb.debian.org/debian/}
  security=${security:-http://deb.debian.org/debian-security/}
  if [ "$codename" = sid ]; then
    echo "deb $mirror sid main"
  else
    echo "deb $mirror $codename main"
    echo "deb $mirror $codename-updates main"
    echo "deb $security $codename-security main"
  fi
}

# bootstrap fetches with this machine's download settings (Acquire::...), so that it reaches what
# this machine reaches.
# dpkg in the root does not wait for each file to reach the disk (force-unsafe-io, as in Debian's
# container images): a root that is thrown away after the run needs no crash safety, and its many
# installs take a quarter less time.
bootstrap() {
  local codename variant=$2 dir=$3 aptopts=() f include sources
  codename=$(release_name "$1") || return
  shift 3
  for f in /etc/apt/apt.conf.d/*; do
    grep -q '^[[:space:]]*Acquire::' "$f" 2>/dev/null && aptopts+=("--aptopt=$f")
  done
  include=$(IFS=,; echo "$*")
  mapfile -t sources < <(release_sources "$codename")
  mmdebstrap --variant="$variant" --quiet --dpkgopt=force-unsafe-io "${aptopts[@]}" \
    ${include:+--include="$include"} "$codename" "$dir" "${sources[@]}"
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
