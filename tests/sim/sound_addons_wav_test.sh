#!/usr/bin/env bash
# The WAV is the same whichever add-on plays it: cues.wav of the demo, of runs with a stop of all
# channels and an abort, and of a countdown resumed in a new session, is byte for byte the same with OrbiterSound (the default), XRSound alone and
# both loaded (the module then plays through OrbiterSound). And it holds sound, not only silence.
set -euo pipefail
sim=$1
data=$2        # tests/sim
scenarios=$3   # the shipped scenarios
work=$(mktemp -d /tmp/rider-sound-wav-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "$*" >&2; status=1; }

compare() {
  local name=$1 sound
  shift
  "$sim" "$@" --no-frames -q --out "$work/$name" || fail "rider-sim $* failed"
  [[ -n $(tail -c +45 "$work/$name/cues.wav" | tr -d '\0' | head -c 1) ]] || fail "rider-sim $*: cues.wav is silent"
  for sound in xrsound both; do
    "$sim" "$@" --sound "$sound" --no-frames -q --out "$work/$name-$sound" || fail "rider-sim $* --sound $sound failed"
    cmp "$work/$name/cues.wav" "$work/$name-$sound/cues.wav" ||
      fail "rider-sim $* --sound $sound: cues.wav is not the default's"
  done
}

compare demo demo
compare stop-and-resume run "$data/scenarios/stop_and_resume.toml"
compare pilot-cut run "$scenarios/pilot-cut.toml"
compare resumed-countdown run "$scenarios/resumed-countdown.toml"
exit $status
