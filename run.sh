#!/usr/bin/env bash
# Builds Wobbleforge, renders every bundled example texture to PNG and builds every example
# scene layer to OBJ; exports, renders, films and makes the intro of the example demo.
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
for layer in examples/*.wsl; do
  name=$(basename "$layer" .wsl)
  build/bin/wobbleforge-cli mesh "$layer" -o "out/examples/$name.obj"
  echo "built $layer -> out/examples/$name.obj"
done
build/bin/wobbleforge-cli info examples/demo.wsc
build/bin/wobbleforge-cli export examples/demo.wsc -o out/examples/demo.h
echo "exported examples/demo.wsc -> out/examples/demo.h"
for scene in 0 1 2; do
  build/bin/wobbleforge-cli mesh examples/demo.wsc --scene "$scene" -o "out/examples/demo-scene$scene.obj"
done
for scene in 0 1 2; do
  build/bin/wobbleforge-cli render examples/demo.wsc --scene "$scene" --camera "$scene" \
    -o "out/examples/demo-frame$scene.png"
done
echo "rendered examples/demo.wsc -> out/examples/demo-frame0..2.png"
# The README's strip: six moments of the demo as it plays (66.56 s at 25 frames a second).
build/bin/wobbleforge-cli render examples/demo.wsc --frames 1664 --clean --strip 6 -o docs/demo-strip.png
echo "rendered examples/demo.wsc -> docs/demo-strip.png"
build/bin/wobbleforge-cli intro examples/demo.wsc -o out/examples/demo-intro
echo "made examples/demo.wsc -> out/examples/demo-intro (run it on a desktop: out/examples/demo-intro; Esc ends it)"
build/bin/wobbleforge-cli video examples/demo.wsc -o out/examples/demo.mp4
echo "made examples/demo.wsc with examples/demo.mod -> out/examples/demo.mp4"
for n in 0 1 2 3; do
  build/bin/wobbleforge-cli sample examples/sounds.wsp --sample "$n" -o "out/examples/sound$n.wav" \
    --waveform "out/examples/sound$n.png"
done
echo "rendered examples/sounds.wsp -> out/examples/sound0..3.wav"
echo "The pictures, meshes, sounds, video and header are in $(pwd)/out/examples/"
