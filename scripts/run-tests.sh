#!/usr/bin/env bash
# All tests: installs what is missing, then builds and tests the default build and the
# AddressSanitizer + UndefinedBehaviorSanitizer build. Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang libclang-rt-14-dev tmux valgrind   # clang and its runtime: the fuzzers
jobs=$(nproc)
for preset in default asan; do
  echo "==== $preset build ===="
  cmake --preset "$preset" -DRIDER_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
bash scripts/fuzz.sh 10   # each fuzzer briefly, from its seed corpus (fuzz preset, clang)
bash scripts/windows-check.sh
