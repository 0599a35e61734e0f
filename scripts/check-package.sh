#!/usr/bin/env bash
# Makes the Debian package of a Release build and checks it as Debian would: the files it
# holds, the dependencies read from the program's libraries, lintian, an install into a
# throw-away root, apt's answer on whether it installs on this system, the man page as man
# renders it, and the AppStream metadata as appstreamcli validates it.
#   scripts/check-package.sh BUILD_DIR SOURCE_DIR
# Exit 77 (skipped) when a checking tool is missing; scripts/setup.sh installs them.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps lintian man appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(find "$work/out" -maxdepth 1 -name 'kavel_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no kavel_*.deb in $work/out"
echo "package: $(basename "$deb")"

# The files, where the desktop, man, AppStream and the screen savers look for them.
listing=$(dpkg-deb -c "$deb")
for file in usr/bin/kavel usr/share/applications/kavel.desktop \
  usr/share/icons/hicolor/scalable/apps/kavel.svg usr/share/icons/hicolor/48x48/apps/kavel.png \
  usr/share/man/man1/kavel.1.gz usr/share/metainfo/io.github.kavel.Kavel.metainfo.xml \
  usr/share/xscreensaver/config/kavel.xml usr/libexec/xsecurelock/saver_kavel \
  usr/share/doc/kavel/copyright usr/share/doc/kavel/changelog.gz; do
  grep -q " \./$file\$" <<<"$listing" || fail "the package lacks /$file"
done
grep -q '^-rwxr-xr-x root/root .* \./usr/libexec/xsecurelock/saver_kavel$' <<<"$listing" ||
  fail "the xsecurelock saver is not an executable of root's"

[ "$(dpkg-deb -f "$deb" Package)" = kavel ] || fail "the package is not named kavel"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6gui6 libqt6widgets6 libjpeg62-turbo libxcb1 libxcb-randr0 libheif1 \
  libavif15 libjxl0.7 qt6-image-formats-plugins; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# lintian: no error (warnings are printed for a person to read).
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.log" ||
  fail "lintian found errors"

# A throw-away root: dpkg's own database in it, nothing of the system's touched.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless -i "$deb" \
  >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i into a scratch root"; }
[ "$("$root/usr/bin/kavel" --version)" = "kavel $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the installed program does not answer --version"
# Every dependency can be had on this system.
if [ "$(id -u)" -eq 0 ]; then
  apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt would not install the package"; }
fi

# The man page renders without a warning and names every option and key --help names (both
# are made from the same table; this checks what man shows of it).
manual=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$build/kavel.1" 2>"$work/man.err")
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man -l kavel.1 warns"; }
for word in --root --window-id --help --version XSCREENSAVER_WINDOW PageDown BackSpace Escape \
  F1 Home "Left edge" "Top edge" HEIC "JPEG XL" WebP; do
  grep -q -- "$word" <<<"$manual" || fail "the man page does not mention $word"
done

appstreamcli validate --no-net --strict "$source/packaging/io.github.kavel.Kavel.metainfo.xml" ||
  fail "appstreamcli validate"
echo "the package is sound"
