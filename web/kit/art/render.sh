#!/bin/sh
# Regenerates the ready-made avatar pictures (192 × 192 WebP with transparency) from
# their drawings. Development tool: needs rsvg-convert (librsvg2-bin) and cwebp (webp).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../public/avatars"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for drawing in "$here"/avatars/*.svg; do
  name=$(basename "$drawing" .svg)
  rsvg-convert -w 192 -h 192 "$drawing" -o "$tmp/$name.png"
  cwebp -quiet -q 90 -alpha_q 100 -exact "$tmp/$name.png" -o "$out/$name.webp"
done
echo "rendered $(ls "$here"/avatars/*.svg | wc -l) avatars into $out"
