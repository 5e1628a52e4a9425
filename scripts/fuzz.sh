#!/usr/bin/env bash
# Builds the fuzz preset (clang, ASan+UBSan, libFuzzer) and runs each fuzzer for a bounded time from its
# seed corpus, printing its executions and coverage. Fails when a fuzzer does not build or finds a fault
# (the reproducer is left in build/fuzz/findings/<fuzzer>/).
# Usage: scripts/fuzz.sh [seconds per fuzzer, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD   # absolute paths: the fuzzers change their working folder to scratch folders of their own
seconds=${1:-60}
fuzzers=(decimal_fuzzer events_reader_fuzzer events_name_fuzzer host_file_fuzzer scenario_fuzzer host_actions_fuzzer
  saved_block_fuzzer)

# The longest input of each fuzzer, and how fast its inputs may grow. Host actions are four bytes each:
# sequences of up to 1,024 actions are reached at once, not after hours of slow growth. Scenario
# seeds hold keys of 30,000 parts (60 kB), which must not be cut short.
options() {
  case "$1" in
    host_actions_fuzzer) echo "-max_len=4096 -len_control=0" ;;
    scenario_fuzzer) echo "-max_len=65536" ;;
    *) echo "-max_len=8192" ;;
  esac
}

echo "==== fuzz build ===="
cmake --preset fuzz -DRIDER_WERROR=ON >/dev/null
status=0
for f in "${fuzzers[@]}"; do
  if ! cmake --build --preset fuzz --target "$f" >"build/fuzz/$f.build.log" 2>&1; then
    echo "$f: does not build (build/fuzz/$f.build.log):"
    grep -m 5 -E "error" "build/fuzz/$f.build.log" || tail -5 "build/fuzz/$f.build.log"
    status=1
  fi
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
printf '%-22s %12s %8s %8s  %s\n' fuzzer executions cov ft result
for f in "${fuzzers[@]}"; do
  binary="$root/build/fuzz/bin/$f"
  [[ -x "$binary" ]] || { printf '%-22s %12s %8s %8s  %s\n' "$f" - - - "not built"; continue; }
  name=${f%_fuzzer}
  work="$root/build/fuzz/corpus/$name"
  findings="$root/build/fuzz/findings/$name"
  mkdir -p "$work" "$findings"
  log="$root/build/fuzz/$f.log"
  result=ok
  # The seeds stay as committed; what the fuzzer adds goes to the work folder.
  # shellcheck disable=SC2046  # the options are words
  if ! "$binary" -max_total_time="$seconds" $(options "$f") -timeout=25 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    result="FAULT (see $log, reproducer in $findings/)"
    status=1
  fi
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -oE '^#[0-9]+.*cov: [0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+' | grep -oE '[0-9]+' || echo '?')
  ft=$(grep -oE '^#[0-9]+.*ft: [0-9]+' "$log" | tail -1 | grep -oE 'ft: [0-9]+' | grep -oE '[0-9]+' || echo '?')
  printf '%-22s %12s %8s %8s  %s\n' "$f" "${executions:-?}" "${cov:-?}" "${ft:-?}" "$result"
  [[ "$result" == ok ]] || grep -m 3 -E "ERROR|runtime error|host actions:|events reader:|ParseDecimal|SoundEvents|scenario reader:|host file" "$log" || true
done
exit $status
