#!/usr/bin/env bash
# The Windows checks, for 32-bit (x86) and 64-bit (x64) Windows:
#   - builds RiderMFD.dll, the harness's orbiter.exe and its XRSound probe in the host's C++ ABI (clang
#     in MSVC mode, lld-link, llvm-rc: windows/msvc into build/msvc-<arch>) and the harness's host
#     stand-in, driver and OrbiterSound probe (mingw-w64: windows/ into build/mingw-<arch>), and puts
#     them together in build/windows-<arch>;
#   - checks the DLL's import and export tables against the host's list for its bitness, and its
#     Launchpad strings;
#   - runs the harness under wine (one wine prefix per run, in a temporary folder; 32-bit programs run
#     in it through wine32): the module's life as the host's, the slots, a countdown and a burn, the
#     host's sessions (a reused address across two, a deletion, a save and resume mid-burn), the
#     host's dynamic_cast on the display, the sound add-ons' lookup and the same cues through XRSound
#     as through OrbiterSound, and every page state drawn with wine's GDI, which the checks compare
#     with the GDI stand-in's pages of the Linux build;
#   - packs the add-on zip of each bitness (scripts/package-addon.sh) and checks them.
# Prints "windows: N passed, M failed"; exits non-zero on any failure.
# Usage: scripts/windows-check.sh [linux-build-folder]   (default build/default, configured if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh --with-recommends clang lld llvm libwine-dev g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
  wine wine64 wine32:i386
jobs=$(nproc)
linux_build=${1:-build/default}
arches=(x86 x64)

echo "==== windows builds ===="
if [[ ! -f "$linux_build/CMakeCache.txt" ]]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDER_WERROR=ON >/dev/null
fi
cmake --build "$linux_build" -j "$jobs" --target windows_tests RiderMFD
for arch in "${arches[@]}"; do
  mingw_toolchain=cmake/mingw-w64.cmake
  [[ $arch == x86 ]] && mingw_toolchain=cmake/mingw-w64-i686.cmake
  cmake -S windows/msvc -B "build/msvc-$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIDER_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/msvc-clang-$arch.cmake" >/dev/null
  cmake --build "build/msvc-$arch" -j "$jobs"
  cmake -S windows -B "build/mingw-$arch" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDER_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/$mingw_toolchain" >/dev/null
  cmake --build "build/mingw-$arch" -j "$jobs"
  # The harness's folder: the host's face and the module from the MSVC-ABI build, the rest from mingw.
  bin="build/windows-$arch"
  rm -rf "$bin" && mkdir -p "$bin"
  cp "build/msvc-$arch/bin/orbiter.exe" "build/msvc-$arch/bin/RiderMFD.dll" "build/msvc-$arch/bin/XRSound.dll" "$bin/"
  cp "build/mingw-$arch/bin/rider_host.dll" "build/mingw-$arch/bin/rider_harness.dll" \
    "build/mingw-$arch/bin/OrbiterSound.dll" "build/mingw-$arch/bin/host-file-check.exe" "$bin/"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rider-windows-XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  # The prefix's wineserver goes away by itself once its last program has ended; wait for it.
  wineserver -w 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "==== wine: the harness ===="
wineboot -i >/dev/null 2>&1
passed=0 failed=0 skipped=0 status=0
for arch in "${arches[@]}"; do
  bits=32
  [[ $arch == x64 ]] && bits=64
  pages="$root/build/windows-$arch/pages"
  rm -rf "$pages" && mkdir -p "$pages"
  log="$scratch/harness-$arch.log"
  ran=0
  # Its console writes Windows line ends.
  (cd "build/windows-$arch" && wine orbiter.exe RiderMFD.dll "Z:${pages//\//\\}") 2>&1 | tr -d '\r' >"$log" || ran=$?
  grep -E '^check |^harness' "$log" || true
  harness_passed=$(grep -cE '^check .*: passed$' "$log" || true)
  harness_failed=$(grep -cE '^check .*: FAILED$' "$log" || true)
  if [[ $ran -ne 0 && $harness_failed -eq 0 ]]; then
    # It ended before it could report, or reported nothing: one failure, with what it said.
    cat "$log"
    harness_failed=1
  elif [[ $harness_failed -ne 0 ]]; then
    grep -E '^harness: ' "$log" || true
  fi
  passed=$((passed + harness_passed)) failed=$((failed + harness_failed))
  # The module's file access against Windows' own file system (devices, reserved names): one check.
  files_log="$scratch/host-files-$arch.log"
  if (cd "build/windows-$arch" && wine host-file-check.exe) 2>&1 | tr -d '\r' >"$files_log"; then
    echo "check the module's file access ($bits-bit): passed"
    passed=$((passed + 1))
  else
    grep -v ': ok$' "$files_log" || true
    echo "check the module's file access ($bits-bit): FAILED"
    failed=$((failed + 1))
  fi

  echo "==== windows checks ($bits-bit) ===="
  tests_log="$scratch/checks-$arch.log"
  RIDER_WINDOWS_BIN="$root/build/windows-$arch" RIDER_WINDOWS_BITS=$bits RIDER_WINDOWS_PAGES="$pages" \
    "$linux_build/bin/windows_tests" --gtest_filter='WindowsTablesTest.*:WindowsPagesTest.*' \
    >"$tests_log" 2>&1 || status=1
  grep -E '^windows (page|probe) |Failure|^  |^\[  (FAILED|SKIPPED) ' "$tests_log" | grep -v ' listed below' || true
  passed=$((passed + $(grep -c '^\[       OK \]' "$tests_log" || true)))
  failed=$((failed + $(grep -cE '^\[  FAILED  \] [A-Za-z]+\.[A-Za-z]+ \(' "$tests_log" || true)))
  skipped=$((skipped + $(grep -cE '^\[  SKIPPED \] [A-Za-z]+\.[A-Za-z]+ \(' "$tests_log" || true)))
  echo "(pictures of each page and of the differences: $pages/*.png)"
done

echo "==== the add-on zips ===="
zips="$root/build/windows-zips"
rm -rf "$zips"
packed=0
for arch in "${arches[@]}"; do
  bash scripts/package-addon.sh "build/windows-$arch/RiderMFD.dll" "$arch" "$zips" || packed=1
done
# The zips of the real DLLs unpacked and checked as pilots unpack them.
if [[ $packed -eq 0 ]] &&
  bash tests/package/package_test.sh --x86 "$root/build/windows-x86/RiderMFD.dll" \
    --x64 "$root/build/windows-x64/RiderMFD.dll"; then
  echo "check add-on zips of both DLLs: passed"
  passed=$((passed + 1))
else
  echo "check add-on zips of both DLLs: FAILED"
  failed=$((failed + 1))
fi

echo "windows: $passed passed, $failed failed"
if [[ $status -ne 0 || $failed -ne 0 || $skipped -ne 0 || $passed -eq 0 ]]; then
  [[ $failed -eq 0 ]] && cat "$scratch"/checks-*.log
  exit 1
fi
