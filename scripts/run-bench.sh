#!/usr/bin/env bash
# The benchmark suite: installs what is missing (scripts/deps.sh), configures and builds the bench
# preset (Release), runs the suite and prints one line per target: the measured figure, the target and
# whether it holds. Every repetition is kept in build/bench/bench-results.json.
# Extra arguments go to rider-bench (Google Benchmark flags, e.g. --benchmark_repetitions=21).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target rider-bench >/dev/null
exec build/bench/bin/rider-bench --benchmark_out=build/bench/bench-results.json --benchmark_out_format=json "$@"
