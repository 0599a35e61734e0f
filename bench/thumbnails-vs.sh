#!/usr/bin/env bash
# Times making the thumbnails of a folder of 30 camera-like photos, whole processes side by
# side: kavel-thumbnails, vipsthumbnail, and ImageMagick's convert in a loop.
# Usage: bench/thumbnails-vs.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
work=${TMPDIR:-/tmp}/kavel-thumbs-vs
photos=$work/photos
# The real ImageMagick, not a wrapper that may stand first on the PATH.
convert=${CONVERT:-$(command -v convert-im6.q16 || command -v convert)}

[ -d "$photos" ] || "$build/kavel-photos" "$photos" 30 >/dev/null
echo "$(ls "$photos" | wc -l) photos, $(du -sh "$photos" | cut -f1), in $photos"

hyperfine --runs "$runs" --warmup 1 --export-markdown "$work/results.md" \
  --prepare "rm -rf '$work/out' && mkdir -p '$work/out'" \
  -n kavel-thumbnails "'$build/kavel-thumbnails' '$photos' '$work/out'" \
  -n vipsthumbnail "vipsthumbnail -s 133x100 -o '$work/out/%s.jpg' '$photos'/*.jpg" \
  -n convert "for f in '$photos'/*.jpg; do '$convert' \"\$f\" -thumbnail 133x100 \"$work/out/\$(basename \"\$f\").bmp\"; done"
