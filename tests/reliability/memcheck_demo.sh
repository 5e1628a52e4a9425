#!/usr/bin/env bash
# Runs `rider-sim demo` under valgrind memcheck: fails on any memory error or leak; skips (exit 77) with a
# clear message when valgrind is not installed.
# Usage: memcheck_demo.sh RIDER_SIM OUTPUT_FOLDER
set -euo pipefail
sim=$1
out=$2
if ! command -v valgrind >/dev/null; then
  echo "memcheck_demo: SKIPPED: valgrind is not installed (apt-get install valgrind)"
  exit 77
fi
mkdir -p "$out"
cd "$out"
# fontconfig keeps a block from parsing its configuration that nothing frees (once per process).
cat > fontconfig.supp <<'SUPP'
{
   fontconfig-configuration
   Memcheck:Leak
   ...
   obj:*libfontconfig.so*
}
SUPP
exec valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect --suppressions=fontconfig.supp --quiet "$sim" demo --out "$out"
