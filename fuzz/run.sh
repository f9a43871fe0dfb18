#!/usr/bin/env bash
# Runs each fuzzer (or those named) for SECONDS on its corpus in fuzz/corpus, then merges
# what it found back into the corpus, minimised.
#   fuzz/run.sh SECONDS [PROGRAM...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?seconds}
shift
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(scene_file_fuzz store_file_fuzz play_script_fuzz)
out=build/fuzz
for p in "${programs[@]}"; do
  corpus=fuzz/corpus/$p
  found=$out/found/$p
  mkdir -p "$corpus" "$found"
  echo "== $p for $seconds s"
  "$out/fuzz/$p" -max_total_time="$seconds" -max_len=65536 -timeout=10 -artifact_prefix="$out/" \
    -print_final_stats=1 "$found" "$corpus"
  # Keep the smallest set of inputs that covers what the old corpus and the run reached.
  merged=$out/merged/$p
  rm -rf "$merged" && mkdir -p "$merged"
  "$out/fuzz/$p" -merge=1 "$merged" "$corpus" "$found" > /dev/null 2>&1
  rm -rf "$corpus" && mv "$merged" "$corpus"
done
