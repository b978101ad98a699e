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
  share/numora-pro/readme.txt share/numora-pro/whatsnew.txt share/doc/numora-pro/LICENSE \
  share/man/man1/numora.1; do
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

# A subcommand needs no display either.
payment="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C "$prefix/bin/numora" loan \
  --amount 350000 --rate 6.5% --years 30 --format csv | grep '^Payment,')"
[ "$payment" = "$(printf 'Payment,2212.24\r')" ] || fail "numora loan printed '$payment'"

module="$(find "$prefix" -name libnumora-extras.so)"
case "$module" in
  "$prefix"/lib*/numora/libnumora-extras.so) ;;
  *) fail "the extras module is not installed in <libdir>/numora: '$module'" ;;
esac

# The installed program starts and paints its main window, without loading the libraries only
# a few actions need (the dynamic loader lists every file it opens).
QT_QPA_PLATFORM=offscreen NUMORA_QUIT_AFTER_FIRST_PAINT=1 LD_DEBUG=files \
  LD_DEBUG_OUTPUT="$home/start" timeout 60 "$prefix/bin/numora" >/dev/null ||
  fail "the installed program did not start"
rare='libQt6(Charts|Network|PrintSupport|OpenGL[A-Za-z]*)\.so|libqt6keychain|libnumora-extras'
if grep -hE "file=[^ ]*($rare)" "$home"/start.*; then fail "loaded at start-up"; fi
# Qt SVG too, but for Qt's own SVG image plugin: the first image a style reads from a file
# makes Qt try every image plugin it has.
if grep -h "file=libQt6Svg.*needed by" "$home"/start.* | grep -v "by [^ ]*/imageformats/libqsvg\.so"; then
  fail "Qt SVG loaded at start-up"
fi

# The weekly update check, due at once, loads the installed module: its initialisers run only
# once all its symbols are bound to the program and the libraries. The check itself meets a
# closed local port.
config="$(find "$XDG_CONFIG_HOME" -name '*.cfg')"
[ -f "$config" ] || fail "no configuration file after the first run"
sed -i 's/^Update Check=0/Update Check=1/' "$config"
QT_QPA_PLATFORM=offscreen NUMORA_UPDATE_URL=https://127.0.0.1:1/numoraprover.txt LD_DEBUG=files \
  LD_DEBUG_OUTPUT="$home/check" "$prefix/bin/numora" &
pid=$!
loaded=no
for _ in $(seq 1 120); do
  if grep -qsF "calling init: $module" "$home"/check.*; then loaded=yes; break; fi
  kill -0 $pid 2>/dev/null || break
  sleep 0.5
done
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
[ $loaded = yes ] || fail "the installed program did not load $module"
echo "installed under $prefix, started without the extras and loaded them for the update check"
