#!/usr/bin/env bash
# Builds and runs the benchmarks. Each figure is printed beside its baseline from the same run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
wf_build
for bench in build/bin/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
