# Sourced by the scripts that build a preset's tree, which several may share (scripts/run,
# scripts/gallery and scripts/icon the default one; scripts/test and scripts/bench the test one;
# scripts/web and scripts/bench the web one):
#   build_tree PRESET TREE [TARGET ...]
# configures TREE afresh with the preset unless a configure here has succeeded since the presets
# last changed (its stamp, .configured: a failed configure, or a tree that a hand build or another
# generator made, has none), and builds the preset's targets, or the ones named, under a lock in
# the tree: scripts started together share it, and only one at a time may write it. After the first configure the build itself configures again when the project's
# files change. What the build says is shown only when it fails.
build_tree() {
  local preset=$1 tree=$2 targets=()
  shift 2
  [ $# -eq 0 ] || targets=(--target "$@")
  mkdir -p "$tree"
  (
    flock 9
    cd "$root"
    {
      if [ ! "$tree/.configured" -nt CMakePresets.json ]; then
        rm -rf "$tree/.configured" "$tree/CMakeCache.txt" "$tree/CMakeFiles" # afresh, as --fresh does
        cmake --preset "$preset"
        touch "$tree/.configured"
      fi
      cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
    } >"$tree/build.log" 2>&1 || { cat "$tree/build.log" >&2; exit 1; }
  ) 9>"$tree/.lock"
}
