#!/usr/bin/env bash
# Redraws the artwork in this folder and its resource list kavel.qrc. Needs a build (./test or
# ./run). With --sheet, also writes docs/artwork.png, every piece side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ninja -C "$here/../build" kavel-artwork >/dev/null
if [ "${1:-}" = "--sheet" ]; then
  "$here/../build/kavel-artwork" "$here" --sheet "$here/../docs/artwork.png"
else
  "$here/../build/kavel-artwork" "$here"
fi
