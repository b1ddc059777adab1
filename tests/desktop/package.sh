#!/usr/bin/env bash
# Makes the Debian package from the build, then checks it as Debian would: its control fields, its
# files, the unpacked program, and lintian's verdict (errors fail; warnings are printed).
# Usage: package.sh <build folder> <version>
set -euo pipefail
build=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$tmp/out" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log"; fail cpack; }
arch=$(dpkg --print-architecture)
deb=$tmp/out/vidorra_${version}_$arch.deb
[ -f "$deb" ] || fail "no $deb; made: $(ls "$tmp/out")"

echo "== control"
dpkg-deb -f "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
# field -> what it must be (a whole value) or hold (a pattern)
[ "$(field Package)" = vidorra ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = video ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The libraries come from the binary itself, so each one the program links must be named.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for lib in libc6 libstdc++6 libmpv2 libqt6core6 libqt6widgets6 libqt6openglwidgets6 libasound2 \
           qt6-qpa-plugins; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is not qt6-wayland: $(field Recommends)"

echo "== files"
dpkg-deb -c "$deb" | awk '{print $1, $6}' | tee "$tmp/list"
list_has() { grep -qE "^$1 \./usr/$2\$" "$tmp/list" || fail "not in the package as $1: /usr/$2"; }
id=com.plenx.Vidorra
list_has -rwxr-xr-x bin/vidorra
for f in share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png share/mime/packages/vidorra.xml \
         share/metainfo/$id.metainfo.xml share/man/man1/vidorra.1.gz \
         share/doc/vidorra/copyright share/doc/vidorra/changelog.gz; do
  list_has -rw-r--r-- "$f"
done
# Nothing of the build's own (tests, benchmarks, headers, static libraries) gets in.
extra=$(grep -vE '^d|/usr/(bin/vidorra|share/(applications|icons|mime|metainfo|man|doc)/)' "$tmp/list" || true)
[ -z "$extra" ] || fail "unexpected files: $extra"

echo "== unpacked program"
dpkg-deb -x "$deb" "$tmp/root"
file -b "$tmp/root/usr/bin/vidorra" | grep -q ', stripped' || fail "the program is not stripped"
got=$(DISPLAY= QT_QPA_PLATFORM= "$tmp/root/usr/bin/vidorra" --version)
echo "$got"
[ "$got" = "vidorra $version" ] || fail "--version printed '$got'"
# The changelog's newest entry is the version packaged, or apt shows an old history.
top=$(zcat "$tmp/root/usr/share/doc/vidorra/changelog.gz" | head -1)
[[ "$top" == "vidorra ($version) "* ]] || fail "the changelog begins with: $top"

echo "== lintian"
# Fails on errors only; warnings and the rest are printed for whoever reads the log.
rc=0
lintian --no-cfg --fail-on error --display-level '>=warning' "$deb" || rc=$?
[ "$rc" -eq 0 ] || fail "lintian: exit status $rc"
echo PASS
