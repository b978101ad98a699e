#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program from there.
# usage: install-test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
home="$(mktemp -d)"
trap 'rm -rf "$prefix" "$home"' EXIT
id=example.numorapro.NumoraPro
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/numora share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/numora-pro.svg share/numora-pro/help/index.html \
  share/numora-pro/readme.txt share/numora-pro/whatsnew.txt share/doc/numora-pro/LICENSE; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for s in 16 22 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${s}x${s}/apps/numora-pro.png" ] || fail "no ${s}x${s} icon"
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home"
chmod 700 "$home"
version="$(QT_QPA_PLATFORM=offscreen "$prefix/bin/numora" --version)"
[ "$version" = "Numora Pro 1.1.1" ] || fail "--version printed '$version'"

# A mistyped option answers on a terminal without a display: one line, status 2.
set +e
err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/numora" --bogus 2>&1 >/dev/null)"
rc=$?
set -e
[ $rc -eq 2 ] || fail "--bogus exited with $rc"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "--bogus printed: $err"

# The installed program starts and paints its main window.
QT_QPA_PLATFORM=offscreen NUMORA_QUIT_AFTER_FIRST_PAINT=1 timeout 60 "$prefix/bin/numora" ||
  fail "the installed program did not start"
echo "installed under $prefix and started"
