#!/usr/bin/env bash
# The Windows checks: cross-builds RiderMFD.dll, rider_host.dll, rider-pages.exe and host-file-check.exe
# with mingw-w64 into build/windows, reads the DLL's export table, checks the module's file access, draws
# the pages with wine's GDI (one wine prefix per run, in a temporary folder) and compares them with the
# GDI stand-in's pages of the Linux build.
# Prints "windows: N passed, M failed"; exits non-zero on any failure.
# Usage: scripts/windows-check.sh [linux-build-folder]   (default build/default, configured if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh --with-recommends g++-mingw-w64-x86-64 wine64 wine
jobs=$(nproc)
linux_build=${1:-build/default}
windows_build=build/windows

echo "==== windows build ===="
if [[ ! -f "$linux_build/CMakeCache.txt" ]]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDER_WERROR=ON >/dev/null
fi
cmake --build "$linux_build" -j "$jobs" --target windows_tests RiderMFD
cmake -S windows -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDER_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$windows_build" -j "$jobs"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rider-windows-XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  # The prefix's wineserver goes away by itself once its last program has ended; wait for it.
  wineserver -w 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "==== wine: drawing the pages ===="
wineboot -i >/dev/null 2>&1
pages="$root/$windows_build/pages"
rm -rf "$pages" && mkdir -p "$pages"
# The program also checks the module's load and unload under wine: one check of its own.
drawn=0
(cd "$windows_build/bin" && wine rider-pages.exe RiderMFD.dll "Z:${pages//\//\\}") || drawn=$?
# The module's file access against Windows' own file system (devices, reserved names): one check too.
files=0
(cd "$windows_build/bin" && wine host-file-check.exe) || files=$?

echo "==== windows checks ===="
log="$scratch/checks.log"
status=0
RIDER_WINDOWS_BIN="$root/$windows_build/bin" RIDER_WINDOWS_PAGES="$pages" \
  "$linux_build/bin/windows_tests" --gtest_filter='WindowsDllTest.*:WindowsPagesTest.*' >"$log" 2>&1 || status=$?
grep -E '^windows (page|probe) |Failure|^\[  (FAILED|SKIPPED) ' "$log" | grep -v ' listed below' || true
passed=$(grep -c '^\[       OK \]' "$log" || true)
failed=$(grep -cE '^\[  FAILED  \] [A-Za-z]+\.[A-Za-z]+ \(' "$log" || true)
if [[ $drawn -eq 0 ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
if [[ $files -eq 0 ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
skipped=$(grep -cE '^\[  SKIPPED \] [A-Za-z]+\.[A-Za-z]+ \(' "$log" || true)
echo "windows: $passed passed, $failed failed"
echo "(pictures of each page and of the differences: $pages/*.png)"
if [[ $status -ne 0 || $failed -ne 0 || $skipped -ne 0 || $passed -eq 0 ]]; then
  [[ $failed -eq 0 ]] && cat "$log"
  exit 1
fi
