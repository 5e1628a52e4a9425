#!/usr/bin/env bash
# The main job: installs what is missing, builds, and flies rider-sim's built-in demo.
# Extra arguments go to the demo (e.g. --out DIR, --json).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/bin/rider-sim demo "$@"
