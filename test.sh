#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
wf_build
(cd build && ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_SANITIZE=ON >/dev/null
cmake --build build-sanitize --target core_tests
(cd build-sanitize && ctest --output-on-failure -j "$(nproc)")
