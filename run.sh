#!/usr/bin/env bash
# Builds Wobbleforge and renders every bundled example texture to PNG.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
wf_build
mkdir -p out/examples
for script in examples/*.wtx; do
  name=$(basename "$script" .wtx)
  build/bin/wobbleforge-cli texture "$script" --opaque --bottom-up -o "out/examples/$name.png"
  echo "rendered $script -> out/examples/$name.png"
done
echo "The pictures are in $(pwd)/out/examples/"
