#!/bin/sh
# Runs the same callbacks on our engine and on headless Godot 3 (Debian's godot3-server,
# installed here when missing) for N = 1,000, 10,000 and 100,000 nodes, and prints the cost of
# one callback in each and their ratio.
#   bench/peer/run.sh [BUILD_DIR]     (default build/default, built with its benchmarks)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../../build/default"}
ours="$build/bench/peer_bench"
counts="1000 10000 100000"

if ! command -v godot3-server >/dev/null 2>&1; then
  as_root=""
  [ "$(id -u)" -eq 0 ] || as_root=sudo
  $as_root apt-get install -y godot3-server
fi
[ -x "$ours" ] || { echo "no $ours: build the benchmarks first" >&2; exit 2; }

project=$(mktemp -d)
trap 'rm -rf "$project"' EXIT
cp "$here/worker.gd" "$here/pass_start.gd" "$here/pass_end.gd" "$project/"
cat >"$project/project.godot" <<'EOF'
config_version=4

[application]
run/main_scene="res://workers.tscn"

[physics]
common/physics_fps=60
EOF

# The workers as children of one root, between the two markers; about three million calls of
# each callback are measured, in 30 to 300 frames.
write_scene() {
  awk -v n="$1" 'BEGIN {
    frames = int(3000000 / n); if (frames > 300) frames = 300; if (frames < 30) frames = 30
    print "[gd_scene load_steps=4 format=2]\n"
    print "[ext_resource path=\"res://worker.gd\" type=\"Script\" id=1]"
    print "[ext_resource path=\"res://pass_start.gd\" type=\"Script\" id=2]"
    print "[ext_resource path=\"res://pass_end.gd\" type=\"Script\" id=3]\n"
    print "[node name=\"Workers\" type=\"Spatial\"]\n"
    print "[node name=\"PassStart\" type=\"Node\" parent=\".\"]\nscript = ExtResource( 2 )\n"
    for (i = 0; i < n; ++i)
      printf "[node name=\"W%d\" type=\"Spatial\" parent=\".\"]\nscript = ExtResource( 1 )\n\n", i
    printf "[node name=\"PassEnd\" type=\"Node\" parent=\".\"]\nscript = ExtResource( 3 )\n"
    printf "measured_frames = %d\n", frames
  }' >"$project/workers.tscn"
}

# "peer workers=N frame_ns=F physics_ns=P" from Godot; the same three figures from ours.
peer_figures() {
  write_scene "$1"
  # --fixed-fps: every frame one physics step, and no waiting for the wall clock.
  LANG=en_US.UTF-8 godot3-server --path "$project" --fixed-fps 60 2>/dev/null |
    awk '/^peer / { for (i = 2; i <= NF; ++i) { split($i, kv, "="); printf "%s ", kv[2] } }'
}
our_figures() {
  "$ours" --benchmark_filter="BM_PeerCallbacks/$1\$" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i; next }
             { gsub(/"/, ""); printf "%s %s %s", '"$1"', $column["\"frame_ns\""], $column["\"physics_ns\""] }'
}

echo "Nanoseconds per callback, ours beside Godot $(godot3-server --version 2>/dev/null | head -n 1):"
printf '%8s | %8s %8s %7s | %8s %8s %7s\n' nodes frame godot ratio physics godot ratio
for n in $counts; do
  set -- $(our_figures "$n") $(peer_figures "$n")
  awk -v n="$1" -v of="$2" -v op="$3" -v pf="$5" -v pp="$6" 'BEGIN {
    printf "%8d | %8.1f %8.1f %6.0fx | %8.1f %8.1f %6.0fx\n", n, of, pf, pf / of, op, pp, pp / op
  }'
done
