#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what the desktop reads from it, each file with
# the tool that the desktop itself trusts, then asks the desktop's own look-ups for the answers a
# user would get: which type a playlist is, and which program opens it.
# Usage: installed.sh <build folder> <a sample .flv>
set -euo pipefail
build=$1 sample_flv=$2
id=com.plenx.Vidorra
playlist_type=application/x-vidorra-playlist
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

expected=(
  bin/vidorra
  share/applications/$id.desktop
  share/icons/hicolor/scalable/apps/$id.svg
  share/mime/packages/vidorra.xml
  share/metainfo/$id.metainfo.xml
  share/man/man1/vidorra.1.gz
  share/doc/vidorra/copyright
  share/doc/vidorra/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/vidorra" ] || fail "bin/vidorra is not executable"

# An icon theme trusts the folder's name for the size; a bitmap of another size is drawn blurred.
for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

echo "== desktop-file-validate"
out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
echo "${out:-(nothing to report)}"
[ -z "$out" ] || fail "desktop-file-validate reported: $out"

echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# The whole tree too: the metadata's launchable must name a desktop entry that is installed.
echo "== appstreamcli validate-tree --no-net"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"

echo "== xmllint"
xmllint --noout "$share/mime/packages/vidorra.xml" "$share/metainfo/$id.metainfo.xml" \
  "$share/icons/hicolor/scalable/apps/$id.svg" || fail xmllint
echo "(well-formed)"

# The desktop entry offers the program for exactly the types this package declares or the system
# already knows; a type named in one file and spelt differently in the other would open nothing.
declared=$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$share/mime/packages/vidorra.xml")
[ "$declared" = "$playlist_type" ] || fail "declared type: $declared"
grep -qx "MimeType=video/x-flv;$playlist_type;" "$share/applications/$id.desktop" \
  || fail "desktop entry's types: $(grep MimeType "$share/applications/$id.desktop")"

# The manual lists every switch that --help does.
man_text=$(zcat "$share/man/man1/vidorra.1.gz")
for opt in $("$prefix/bin/vidorra" --help | grep -oE '(^|[ |\[])(/|--?)[a-z]+' | tr -d ' |[' | sort -u); do
  grep -qF -- "$(sed 's/-/\\-/g' <<<"$opt")" <<<"$man_text" || fail "the manual does not mention $opt"
done
[ "$("$prefix/bin/vidorra" --version)" = "vidorra $(sed -n 's/.*"vidorra \([^"]*\)".*/\1/p' <<<"$man_text" | head -1)" ] \
  || fail "the manual's version is not the program's"

echo "== update-mime-database, xdg-mime in a private data folder"
# Only this package's files and the system's own database: nothing of the user's desktop.
export XDG_DATA_HOME=$tmp/data XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME=$tmp/config XDG_CONFIG_DIRS=$tmp/config
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID DISPLAY
mkdir -p "$XDG_DATA_HOME/mime/packages" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
cp "$share/mime/packages/vidorra.xml" "$XDG_DATA_HOME/mime/packages/"
cp "$share/applications/$id.desktop" "$XDG_DATA_HOME/applications/"
update-mime-database "$XDG_DATA_HOME/mime"
update-desktop-database "$XDG_DATA_HOME/applications"

samples=$tmp/samples
mkdir -p "$samples"
printf 'a.flv\r\nb.flv\r\n' >"$samples/list.fpl"
printf 'a.flv\r\n' >"$samples/UPPER.FPL"
: >"$samples/empty.fpl"
cp "$sample_flv" "$samples/clip.flv"
# name -> the type the desktop must see
while read -r name want; do
  got=$(xdg-mime query filetype "$samples/$name")
  echo "$name: $got"
  [ "$got" = "$want" ] || fail "$name is $got, not $want"
done <<EOT
list.fpl $playlist_type
UPPER.FPL $playlist_type
empty.fpl $playlist_type
clip.flv video/x-flv
EOT
for type in "$playlist_type" video/x-flv; do
  got=$(xdg-mime query default "$type")
  echo "opens $type: $got"
  [ "$got" = "$id.desktop" ] || fail "$type opens with '$got'"
done
echo PASS
