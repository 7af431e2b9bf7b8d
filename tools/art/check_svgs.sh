#!/bin/sh
# Checks the game's SVG art: every file under content/sprites (or the folders given) must
# render with rsvg-convert, name its size in pixels, and stay self-contained (no bitmaps,
# no external references, no editor metadata). A local tool, not part of the build.
#   tools/art/check_svgs.sh [folder ...]
# Needs rsvg-convert (Debian package librsvg2-bin).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || set -- "$root/content/sprites"
command -v rsvg-convert >/dev/null 2>&1 || { echo "check_svgs: rsvg-convert not found (apt-get install librsvg2-bin)" >&2; exit 2; }
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
count=0; bad=0
for dir in "$@"; do
    for f in $(find "$dir" -name '*.svg' | sort); do
        count=$((count + 1))
        problem=""
        if ! rsvg-convert "$f" -o "$tmp/out.png" 2>"$tmp/err"; then
            problem="does not render: $(head -n 1 "$tmp/err")"
        elif ! head -c 400 "$f" | grep -q '<svg[^>]* width="[0-9.]*"[^>]* height="[0-9.]*"'; then
            problem="the root element needs width and height in pixels"
        elif grep -q -i -E '<image|data:image|href="(https?:|file:|/)' "$f"; then
            problem="embeds a bitmap or refers to another file"
        elif grep -q -i -E 'inkscape|sodipodi|<metadata|adobe|sketch:' "$f"; then
            problem="carries editor metadata"
        fi
        if [ -n "$problem" ]; then
            echo "FAIL ${f#"$root"/}: $problem"
            bad=$((bad + 1))
        fi
    done
done
echo "check_svgs: $count files, $bad with problems"
[ "$bad" -eq 0 ]
