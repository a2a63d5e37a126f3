#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (FUZZ_SECONDS, 20 by
# default) from the seeds in tests/fuzz/corpus. A crash, leak or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzzers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seeds in tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  mkdir -p "$work/$name"
  cp "$seeds"* "$work/$name/"
  # Sample packs are 2.9 MB: the example pack seeds the sample reader at its real size.
  if [ "$name" = sample_files ]; then cp examples/sounds.wsp "$work/$name/"; fi
  echo "== fuzzing $name for ${seeds}s" | sed "s|${seeds}s|${seconds}s|"
  (cd "$work" && "$OLDPWD/build-fuzz/bin/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=4096 \
      -print_final_stats=0 "$name" 2>"$work/$name.log") || {
    tail -n 40 "$work/$name.log"
    echo "fuzzing $name found a fault"
    exit 1
  }
  grep -E '^(#[0-9]+ +DONE|Done)' "$work/$name.log" | tail -n 1 || true
done
