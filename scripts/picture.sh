# Sourced by the scripts: save_picture PNG VIEWER [ARGS ...] runs the viewer on the current display,
# saves its window's first picture as PNG and quits it with q. It fails, saving nothing, when the
# viewer ends or no window appears (within 30 s, once c is given) or the window stays black.
# claim_name NAME.png prints the path in the current folder of NAME.png or, when that is taken,
# of the first of NAME-2.png, NAME-3.png, ... that no other run has taken, which it claims at once,
# so that two runs in one folder never share a name.
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

claim_name() {
  local base=${1%.png} png="$PWD/$1" n
  for ((n = 2; ; n++)); do
    (set -o noclobber && : >"$png") 2>/dev/null && break
    png="$PWD/$base-$n.png"
  done
  echo "$png"
}

save_picture() {
  local png=$1 viewer=$2 window="" tenths status shot prev="" cur drawn=""
  shift 2

  # A background job's standard input would be /dev/null: hand it ours for the prompt.
  exec 3<&0
  "$viewer" "$@" <&3 &
  viewer_pid=$!
  kill_on_exit viewer_pid

  # Without c the viewer waits at its prompt for as long as the user takes.
  for ((tenths = 0; ; tenths++)); do
    window=$(xdotool search --onlyvisible --classname '^roessler$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    if ! kill -0 "$viewer_pid" 2>/dev/null; then
      reap viewer_pid && return 0 # --help or --version
      status=$?
      echo "the viewer ended with status $status before it opened a window" >&2
      return "$status"
    fi
    if [ $# -gt 0 ] && [ "$tenths" -ge 300 ]; then
      echo "no window appeared within 30 s" >&2
      return 1
    fi
    sleep 0.1
  done

  # The first picture is drawn once two screenshots a little apart agree and show more than black.
  shot=$(mktemp)
  on_exit "rm -f '$shot'"
  for _ in $(seq 50); do
    sleep 0.2
    xwd -silent -id "$window" | xwdtopnm 2>/dev/null >"$shot"
    cur=$(md5sum <"$shot")
    if [ "$cur" = "$prev" ] && [ "$(ppmhist -noheader <"$shot" | wc -l)" -gt 1 ]; then
      drawn=yes
      break
    fi
    prev=$cur
  done
  if [ -z "$drawn" ]; then
    echo "the window stayed black for 10 s; nothing saved" >&2
    return 1
  fi
  pnmtopng <"$shot" >"$png"

  xdotool windowfocus --sync "$window" key q
  reap viewer_pid && status=0 || status=$?
  return "$status"
}
