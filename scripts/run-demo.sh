#!/usr/bin/env bash
# The main job: installs what is missing, builds what the demo needs, and flies rider-sim's built-in demo.
# The rider-sim target brings all of it: the host and GDI stand-ins it links, and the module file, the
# sound add-on and the build tree's host root (build/default/root) that it loads at run time; the tests
# are not built. Extra arguments go to the demo (e.g. --out DIR, --json).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target rider-sim
exec build/default/bin/rider-sim demo "$@"
