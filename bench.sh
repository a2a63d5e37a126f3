#!/usr/bin/env bash
# Builds and runs the benchmarks. Each figure is printed beside its baseline from the same run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
wf_build
# OpenCV's filters are an outside reference for the texture filters; the benchmarks run without it.
wf_install_missing libopencv-imgproc-dev || echo "OpenCV is not available: no outside reference"
cmake -S . -B build >/dev/null && cmake --build build
for bench in build/bin/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
