#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the core and the editor again under
# AddressSanitizer and UndefinedBehaviorSanitizer (its window tests, random input, and the smoke
# test on an X server), and the fuzz targets of the text readers.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
wf_build
(cd build && ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_SANITIZE=ON >/dev/null
cmake --build build-sanitize
(cd build-sanitize && ctest --output-on-failure -j "$(nproc)")

# Every reader of stored text under libFuzzer, for a bounded time each.
wf_install_missing clang libclang-rt-14-dev
scripts/fuzz.sh
