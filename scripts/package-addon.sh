#!/usr/bin/env bash
# Packs the add-on as pilots install it: one zip per bitness that unpacks over the host's folder.
#   Modules/Plugin/RiderMFD.dll   the given DLL, under the name the host's module list shows
#   Sound/Rozez_UZA/...           the sound events file and its cue sounds, from assets/Sound/Rozez_UZA
#   Doc/RiderMFD.md               the pilot's manual, from docs/RiderMFD.md
#   Doc/RiderMFD/...              the manual's pictures, from docs/RiderMFD
# Usage: scripts/package-addon.sh DLL BITNESS OUTDIR   (BITNESS: x86 or x64)
# Writes OUTDIR/RiderMFD-<version>-<bitness>.zip (the version is the project's, from CMakeLists.txt) and
# prints its path. The DLL must be a PE file for that bitness (machine i386 or AMD64).
# Entries are files only, in byte order of their paths, mode 644, all dated SOURCE_DATE_EPOCH (default:
# the time of the checkout's last commit): the same inputs give the same zip.
set -euo pipefail

die() { echo "package-addon.sh: $*" >&2; exit 2; }

[[ $# -eq 3 ]] || die "usage: scripts/package-addon.sh DLL BITNESS OUTDIR (BITNESS x86 or x64)"
dll=$1 bitness=$2 outdir=$3
root=$(cd "$(dirname "$0")/.." && pwd)

case "$bitness" in
  x86) machine=332 ;;     # IMAGE_FILE_MACHINE_I386, 0x014c
  x64) machine=34404 ;;   # IMAGE_FILE_MACHINE_AMD64, 0x8664
  *) die "bitness '$bitness' is neither x86 nor x64" ;;
esac

[[ -f "$dll" ]] || die "no DLL file '$dll'"
# The PE header's machine field: a zip named for one bitness never carries the other's DLL.
u16() { od -An -tu2 -j"$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j"$2" -N4 "$1" | tr -d ' '; }
[[ "$(head -c2 "$dll")" == MZ ]] || die "'$dll' is not a Windows DLL (no MZ header)"
pe=$(u32 "$dll" 60)
[[ -n "$pe" && "$(head -c $((pe + 4)) "$dll" | tail -c4 | od -An -c | tr -d ' ')" == 'PE\0\0' ]] ||
  die "'$dll' is not a Windows DLL (no PE header)"
found=$(u16 "$dll" $((pe + 4)))
[[ "$found" == "$machine" ]] || die "'$dll' is for machine $found, not $bitness ($machine)"

version=$(sed -n 's/^project(rider-mfd VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || die "no project version in $root/CMakeLists.txt"

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)
  # Outside a checkout: the module's own date, Apr 25 2006.
  [[ -n "$SOURCE_DATE_EPOCH" ]] || SOURCE_DATE_EPOCH=1145923200
fi
export SOURCE_DATE_EPOCH

mkdir -p "$outdir"
outdir=$(cd "$outdir" && pwd)
zip="$outdir/RiderMFD-$version-$bitness.zip"

stage=$(mktemp -d "${TMPDIR:-/tmp}/rider-package-XXXXXX")
trap 'rm -rf "$stage"' EXIT

put() {   # put SOURCE ENTRY
  mkdir -p "$stage/$(dirname "$2")"
  cp "$1" "$stage/$2"
  chmod 644 "$stage/$2"
  touch -d "@$SOURCE_DATE_EPOCH" "$stage/$2"
}

put "$dll" Modules/Plugin/RiderMFD.dll
put "$root/docs/RiderMFD.md" Doc/RiderMFD.md
shopt -s nullglob
for f in "$root"/assets/Sound/Rozez_UZA/*; do
  [[ -f "$f" ]] && put "$f" "Sound/Rozez_UZA/$(basename "$f")"
done
for f in "$root"/docs/RiderMFD/*.png; do
  put "$f" "Doc/RiderMFD/$(basename "$f")"
done
shopt -u nullglob
[[ -f "$stage/Sound/Rozez_UZA/SoundEvents.txt" ]] || die "no assets/Sound/Rozez_UZA/SoundEvents.txt"

# Named one by one, so the archive holds no directory entries and its order is the sort's, not the
# file system's.
mapfile -t entries < <(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
rm -f "$zip.part"
# DOS times in the archive are local: UTC, so the zip does not depend on the time zone.
(cd "$stage" && TZ=UTC cmake -E tar cf "$zip.part" --format=zip -- "${entries[@]}")
mv -f "$zip.part" "$zip"
echo "$zip"
