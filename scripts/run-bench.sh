#!/usr/bin/env bash
# The benchmark suite: installs what is missing (scripts/deps.sh), configures and builds the bench
# preset (Release), runs the suite and prints each target with its verdict and its cases, every figure
# as the median with the minimum and maximum over the repetitions. Every repetition is kept in
# build/bench/bench-results.json. Extra arguments go to rider-bench (Google Benchmark flags, e.g.
# --benchmark_repetitions=21). On a shared machine, pin it: taskset -c 2,3 bash scripts/run-bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target rider-bench >/dev/null
# rider-bench works in a folder of its own: the results file is named by its full path.
exec build/bench/bin/rider-bench --benchmark_out="$PWD/build/bench/bench-results.json" --benchmark_out_format=json "$@"
