#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks what landed there, moves the
# prefix elsewhere (nothing may point back into the build or the first prefix)
# and starts the installed program as a user would.
# Usage: install_test.sh <cmake> <build dir> <source dir> <velmora-devserver>
set -euo pipefail
cmake="$1"
build="$2"
source="$3"
devserver="$4"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$work/first" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
mv "$work/first" "$work/prefix"
prefix="$work/prefix"

id=com.velmora.velmora
sizes=(16 22 24 32 48 64 128 256 512)

# Everything outside the bundle's assets, and nothing else: no test program, demo
# service or benchmark.
expected=(
  bin/velmora
  lib/velmora/velmora
  lib/velmora/lib/libappcore.so
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/dbus-1/services/$id.service
  share/man/man1/velmora.1.gz
  share/doc/velmora/changelog.gz
  share/doc/velmora/copyright
  share/icons/hicolor/scalable/apps/$id.svg
)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
actual=$(cd "$prefix" && find . \( -type f -o -type l \) ! -path './lib/velmora/data/assets/*' | sed 's|^\./||' | sort)
diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual") || fail "installed files differ from the list above (< expected, > installed)"
diff -r "$source/assets" "$prefix/lib/velmora/data/assets" || fail "assets differ from the source tree"

[ -L "$prefix/bin/velmora" ] || fail "bin/velmora is not a link into lib/velmora"
case "$(readlink "$prefix/bin/velmora")" in
  /*) fail "bin/velmora links to an absolute path: $(readlink "$prefix/bin/velmora")" ;;
esac

for s in "${sizes[@]}"; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png")
  [ "$got" = "${s}x${s}" ] || fail "icon ${s}x${s} is $got"
done

# The menu entry starts the installed program and shows the installed icon; the
# catalogue entry and the menu entry it names agree as installed.
desktop="$prefix/share/applications/$id.desktop"
exec_word=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_word" ] || fail "Exec=$exec_word is not a program in <prefix>/bin"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "Icon is not $id"
appstreamcli validate-tree --no-net --pedantic "$prefix" || fail "the installed catalogue entry does not validate"

# One instance per user: the menu entry is D-Bus activatable and opens velmora:
# links; the bus starts the program the prefix was installed with.
grep -qx 'DBusActivatable=true' "$desktop" || fail "the menu entry is not D-Bus activatable"
grep -q '^MimeType=.*x-scheme-handler/velmora;' "$desktop" || fail "the menu entry does not take velmora: links"
grep -q '^Exec=velmora %U$' "$desktop" || fail "the menu entry does not pass links on"
service="$prefix/share/dbus-1/services/$id.service"
[ "$(sed -n 's/^Name=//p' "$service")" = "$id" ] || fail "the bus service is not named $id"
[ "$(sed -n 's/^Exec=//p' "$service")" = "$work/first/bin/velmora --gapplication-service" ] ||
  fail "the bus service does not start the installed program: $(cat "$service")"
zcat "$prefix/share/man/man1/velmora.1.gz" | grep -q '^\.TH VELMORA 1' || fail "the manual page is not velmora(1)"

# Started through the link from another folder: the module must find its assets,
# or the splash draws no logo and says so.
out=$(cd / && VELMORA_QUIT_AFTER_FIRST_FRAME=1 VELMORA_API_BASE=http://127.0.0.1:9/api/v1 \
  XDG_DATA_HOME="$work/data" DBUS_SESSION_BUS_ADDRESS= timeout 60 "$prefix/bin/velmora" 2>&1) ||
  { echo "$out"; fail "the installed program failed"; }
echo "$out" | grep -q '^first-frame-us ' || { echo "$out"; fail "the installed program drew no frame"; }
if echo "$out" | grep -q 'logo '; then echo "$out"; fail "the installed program did not find its assets"; fi

"$source/tests/e2e/smoke.sh" "$prefix/bin/velmora" "$devserver"
echo "install: ok"
