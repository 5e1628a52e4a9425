#!/usr/bin/env bash
# The add-on zips as pilots unpack them: scripts/package-addon.sh on a stand-in DLL for each bitness,
# each zip unpacked and its layout checked exactly, the manual's links and the events file's waves
# resolved inside the unpacked tree, the same zip from the same inputs, and the DLLs it refuses.
# Usage: tests/package/package_test.sh [--version V] [--x86 DLL] [--x64 DLL]
#   --version: the project's version as CMake knows it (default: read from CMakeLists.txt)
#   --x86, --x64: pack this real DLL for that bitness instead of a stand-in
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
script="$root/scripts/package-addon.sh"
version=$(sed -n 's/^project(rider-mfd VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
real_x86= real_x64=
while [[ $# -gt 0 ]]; do
  [[ $# -ge 2 ]] || { echo "package_test.sh: $1 needs a value" >&2; exit 2; }
  case "$1" in
    --version) version=$2 ;;
    --x86) real_x86=$2 ;;
    --x64) real_x64=$2 ;;
    *) echo "usage: tests/package/package_test.sh [--version V] [--x86 DLL] [--x64 DLL]" >&2; exit 2 ;;
  esac
  shift 2
done
work=$(mktemp -d "${TMPDIR:-/tmp}/rider-package-test-XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Everything a zip holds, folders included, in byte order.
expected_tree=(
  Doc
  Doc/RiderMFD
  Doc/RiderMFD.md
  Doc/RiderMFD/aborted.png
  Doc/RiderMFD/burn.png
  Doc/RiderMFD/countdown.png
  Modules
  Modules/Plugin
  Modules/Plugin/RiderMFD.dll
  Sound
  Sound/Rozez_UZA
  Sound/Rozez_UZA/Abort.WAV
  Sound/Rozez_UZA/SoundEvents.txt
  Sound/Rozez_UZA/eight.wav
  Sound/Rozez_UZA/five.wav
  Sound/Rozez_UZA/four.wav
  Sound/Rozez_UZA/nine.wav
  Sound/Rozez_UZA/one.wav
  Sound/Rozez_UZA/seven.wav
  Sound/Rozez_UZA/six.wav
  Sound/Rozez_UZA/ten.wav
  Sound/Rozez_UZA/three.wav
  Sound/Rozez_UZA/two.wav
)

# A file with just the headers a PE reader looks at: MZ, the PE offset at 60, "PE\0\0", the machine.
make_dll() {   # make_dll FILE MACHINE-BYTES (as printf escapes)
  {
    printf 'MZ'
    head -c 58 /dev/zero
    printf '\100\000\000\000'
    printf 'PE\000\000'
    printf "$2"
    head -c 58 /dev/zero
    printf 'stand-in for %s\n' "$1"
  } >"$1"
}

# The host's path of a file, as the module names it, taken from the module's source.
module_path() {   # module_path SOURCE CONSTANT
  sed -n "s/^const char $2\[\] = \"\(.*\)\";$/\1/p" "$root/$1" | sed 's/\\\\/\//g'
}

# Markdown link targets of a file: ](target), without a title or an anchor.
link_targets() {
  grep -o '](\([^)]*\))' "$1" | sed 's/^](\([^) ]*\).*/\1/; s/#.*//'
}

check_zip() {   # check_zip BITNESS DLL ZIP
  local bitness=$1 dll=$2 zip=$3
  local tree="$work/unpacked-$bitness"
  mkdir -p "$tree"
  if ! (cd "$tree" && cmake -E tar xf "$zip"); then
    fail "$bitness: the zip does not unpack"
    return
  fi

  local listing
  listing=$(cd "$tree" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
  if [[ "$listing" != "$(printf '%s\n' "${expected_tree[@]}")" ]]; then
    fail "$bitness: the unpacked tree is not the host's layout (< expected, > unpacked):"
    diff <(printf '%s\n' "${expected_tree[@]}") <(printf '%s\n' "$listing") >&2
  fi

  local order sorted
  order=$(cmake -E tar tf "$zip")
  sorted=$(printf '%s\n' "$order" | LC_ALL=C sort)
  [[ "$order" == "$sorted" ]] || fail "$bitness: the entries are not in byte order of their paths: $order"
  if grep -q -a -F -e "$root" -e "$work" -e rider-package- "$zip"; then
    fail "$bitness: the zip holds a path of the machine that made it"
  fi

  cmp -s "$dll" "$tree/Modules/Plugin/RiderMFD.dll" || fail "$bitness: RiderMFD.dll is not the given DLL"
  cmp -s "$root/docs/RiderMFD.md" "$tree/Doc/RiderMFD.md" || fail "$bitness: Doc/RiderMFD.md is not the manual"
  local f
  for f in "$tree"/Sound/Rozez_UZA/*; do
    cmp -s "$root/assets/Sound/Rozez_UZA/${f##*/}" "$f" || fail "$bitness: ${f#"$tree"/} differs from assets/"
  done
  for f in "$tree"/Doc/RiderMFD/*; do
    cmp -s "$root/docs/RiderMFD/${f##*/}" "$f" || fail "$bitness: ${f#"$tree"/} differs from docs/"
    [[ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' ')" == 89504e470d0a1a0a ]] || fail "$bitness: ${f#"$tree"/} is no PNG"
  done
  local mode
  mode=$(cd "$tree" && find . -type f ! -perm 644 -printf '%P %m\n')
  [[ -z "$mode" ]] || fail "$bitness: files not of mode 644: $mode"

  # The manual's links, relative to Doc/, land on files of the tree; each picture is linked.
  local target resolved images=0
  while IFS= read -r target; do
    [[ -z "$target" || "$target" == *://* ]] && continue
    resolved=$(realpath -m "$tree/Doc/$target")
    if [[ "$resolved" != "$tree"/* || ! -f "$resolved" ]]; then
      fail "$bitness: the manual links to '$target', which is not in the unpacked tree"
    fi
    [[ "$target" == *.png ]] && images=$((images + 1))
  done < <(link_targets "$tree/Doc/RiderMFD.md")
  [[ $images -gt 0 ]] || fail "$bitness: the manual shows no picture"
  for f in "$tree"/Doc/RiderMFD/*; do
    link_targets "$tree/Doc/RiderMFD.md" | grep -qx "RiderMFD/${f##*/}" ||
      fail "$bitness: ${f#"$tree"/} is shipped but the manual does not show it"
  done

  # What the module reads: its default events file, the abort sound, and every wave that file names
  # (line 4 of each six-line record), all at the exact path, relative to the host's folder.
  local events abort_sound
  events=$(module_path module/core/sound_events.cpp DEFAULT_SOUND_EVENTS_FILE)
  abort_sound=$(module_path module/core/cue_playback.cpp ABORT_SOUND_FILE)
  [[ -n "$events" ]] || fail "no DEFAULT_SOUND_EVENTS_FILE in module/core/sound_events.cpp"
  [[ -n "$abort_sound" ]] || fail "no ABORT_SOUND_FILE in module/core/cue_playback.cpp"
  for f in "$events" "$abort_sound"; do
    [[ -z "$f" || -f "$tree/$f" ]] || fail "$bitness: the module reads '$f', which the zip does not hold"
  done
  local waves=0
  if [[ -n "$events" && -f "$tree/$events" ]]; then
    while IFS= read -r f; do
      f=${f%$'\r'}
      [[ -z "$f" ]] && continue
      waves=$((waves + 1))
      [[ -f "$tree/${f//\\//}" ]] || fail "$bitness: the events file names '$f', which the zip does not hold"
    done < <(awk 'NR % 6 == 4' "$tree/$events")
  fi
  [[ $waves -eq 10 ]] || fail "$bitness: the events file names $waves waves, not the ten cues"
}

machine_x86='\114\001'     # 0x014c, i386
machine_x64='\144\206'     # 0x8664, AMD64

for bitness in x86 x64; do
  real_var=real_$bitness
  dll=${!real_var}
  if [[ -z "$dll" ]]; then
    dll="$work/dll-$bitness/some-name.dll"
    mkdir -p "${dll%/*}"
    machine_var=machine_$bitness
    make_dll "$dll" "${!machine_var}"
  fi
  out="$work/out"
  printed=$(bash "$script" "$dll" "$bitness" "$out") || { fail "$bitness: the script failed"; continue; }
  zip="$out/RiderMFD-$version-$bitness.zip"
  [[ "$printed" == "$zip" ]] || fail "$bitness: the script printed '$printed', not '$zip'"
  [[ -f "$zip" ]] || { fail "$bitness: no $zip"; continue; }
  check_zip "$bitness" "$dll" "$zip"

  # The same inputs give the same bytes, here with a relative output folder.
  again=$(cd "$work" && bash "$script" "$dll" "$bitness" again) || fail "$bitness: the second run failed"
  [[ "$again" == "$work/again/RiderMFD-$version-$bitness.zip" ]] || fail "$bitness: the second run printed '$again'"
  cmp -s "$zip" "$work/again/RiderMFD-$version-$bitness.zip" || fail "$bitness: a second run made another zip"
done

# Refusals: each exits non-zero and writes no zip.
refused() {   # refused WHAT ARGS...
  local what=$1
  shift
  local out="$work/refused"
  rm -rf "$out"
  if bash "$script" "$@" >/dev/null 2>"$work/refused.err"; then
    fail "a zip was made for $what"
  elif [[ -n "$(find "$out" -name '*.zip*' 2>/dev/null)" ]]; then
    fail "a zip was left for $what"
  elif [[ ! -s "$work/refused.err" ]]; then
    fail "no message for $what"
  fi
}
make_dll "$work/x64.dll" "$machine_x64"
make_dll "$work/x86.dll" "$machine_x86"
printf 'not a DLL\n' >"$work/text.dll"
refused "an x64 DLL as x86" "$work/x64.dll" x86 "$work/refused"
refused "an x86 DLL as x64" "$work/x86.dll" x64 "$work/refused"
refused "a file that is no DLL" "$work/text.dll" x86 "$work/refused"
refused "a missing DLL" "$work/missing.dll" x86 "$work/refused"
refused "an unknown bitness" "$work/x86.dll" arm64 "$work/refused"
refused "a missing argument" "$work/x86.dll" x86

if [[ $failures -ne 0 ]]; then
  echo "package: $failures check(s) failed" >&2
  exit 1
fi
echo "package: both zips unpack into the host's layout (x86: ${real_x86:-stand-in DLL}, x64: ${real_x64:-stand-in DLL})"
