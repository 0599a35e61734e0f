#!/usr/bin/env bash
# Redraws the sample pictures in this folder. Needs a build (./test or ./run) and ImageMagick
# for the one GIF, which Qt cannot write.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../build/kavel-samples" "$here"
convert "$here/04-pond.png" "$here/04-pond.gif"
rm -f "$here/04-pond.png"
