#!/usr/bin/env bash
# rider-sim play in a real terminal: a detached tmux session, keys sent with send-keys, the screen read
# back with capture-pane. Waits poll the screen; they bound how long a broken build can hang, they do
# not measure anything.
set -euo pipefail
sim=$1
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi
session="rider-play-$$"
scratch=$(mktemp -d /tmp/rider-play-test-XXXXXX)
export TERM=xterm-256color
cleanup() { tmux kill-session -t "$session" 2>/dev/null || true; }
trap 'cleanup; rm -rf "$scratch"' EXIT

screen() { tmux capture-pane -p -t "$session"; }
wait_for() {   # wait_for TEXT [grep option]: until the screen shows it
  for _ in $(seq 1 100); do
    if screen | grep -q "${2:--F}" -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "the screen never showed: $1" >&2
  screen >&2
  return 1
}

tmux new-session -d -s "$session" -x 120 -y 40 "$sim play --speed 1"
wait_for "Rider MFD V1.00"
wait_for "SETUP"
wait_for "[F1] R/S"
wait_for "Run(CountDown)/Stop(Setup)"
wait_for "focus Rider-1"

# Inp on COAST opens the box as a prompt line; the typed entry goes into it.
tmux send-keys -t "$session" l
wait_for "Coast Time Value (s):"
tmux send-keys -t "$session" 7 5
wait_for "Coast Time Value (s): 75_"
tmux send-keys -t "$session" Enter
wait_for "\"75\" into Coast Time Value (s): taken"

# R/S starts the countdown; the page's state follows.
tmux send-keys -t "$session" s
wait_for "countdown"
wait_for "00 *: *01 *: *1[0-4]" -E   # the clock's cells: 1 min 1x s left

# Pause, faster, quit.
tmux send-keys -t "$session" Space
wait_for "PAUSED"
tmux send-keys -t "$session" ']'
wait_for "x10 PAUSED"
tmux send-keys -t "$session" q
gone() {
  for _ in $(seq 1 50); do
    tmux has-session -t "$session" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "play did not quit" >&2
  return 1
}
gone

# Quitting prints the run's report. The session stays open after play ends, to read it.
stay() { tmux new-session -d -s "$session" -x "${2:-120}" -y "${3:-40}" "bash -c '$1; echo EXIT=\$?; sleep 60'"; }
stay "$sim play --speed 100"
wait_for "focus Rider-1"
tmux send-keys -t "$session" q
wait_for "EXIT=0"
wait_for "Report"
wait_for "no burns"
wait_for "steps to t="
cleanup

# A scenario's own actions run in play, and the pilot can still take over: the scenario sets the coast
# time; the pilot sets the burn and starts.
cat > "$scratch/s.toml" <<'TOML'
[run]
duration = 60.0
[[vessel]]
name = "Rider-1"
dry_mass = 12000.0
propellant = 4000.0
main = { count = 2, thrust = 60000.0, isp = 3200.0 }
[[at]]
t = 0.5
key = "Inp"
[[at]]
t = 1.0
type = "3"
TOML
scratch_record="$scratch/session.toml"
stay "$sim play $scratch/s.toml --speed 2 --record $scratch_record"
wait_for "scenario: \"3\" into Coast Time Value (s): taken"
tmux send-keys -t "$session" =
tmux send-keys -t "$session" l
wait_for "Burn Time Value (s):"
tmux send-keys -t "$session" 2 Enter
wait_for "\"2\" into Burn Time Value (s): taken"
tmux send-keys -t "$session" s
wait_for "countdown"
wait_for "sound: play Sound.Rozez_UZA.*wav on channel" -E   # the log names the wave
wait_for "main = 0.00"                                       # the burn is over
tmux send-keys -t "$session" q
wait_for "EXIT=0"
wait_for "recorded to $scratch_record"
screen | sed -n '/^Report/,/steps to t=/p' | grep -v "steps to t=" > "$scratch/play-report.txt"
cleanup

# The record replays to the same timeline: the same burns at the same times, the same propellant; its
# own expectations (each vessel's propellant and the page's state at the end) are met.
"$sim" run "$scratch_record" --no-frames --no-wav > "$scratch/run.txt" || {
  echo "the recorded session does not replay:" >&2; cat "$scratch/run.txt" >&2; cat "$scratch_record" >&2; exit 1; }
sed -n '/^Report/,/steps to t=/p' "$scratch/run.txt" | grep -v "steps to t=" > "$scratch/run-report.txt"
grep -q "lit at" "$scratch/run-report.txt" || { echo "no burn in the replay" >&2; cat "$scratch/run.txt" >&2; exit 1; }
diff "$scratch/play-report.txt" "$scratch/run-report.txt" || { echo "the replay differs from the session" >&2; exit 1; }
grep -q 'key = "R/S"' "$scratch_record" || grep -q "key = 'R/S'" "$scratch_record" || {
  echo "the record does not name the pilot's R/S" >&2; cat "$scratch_record" >&2; exit 1; }

# --sound wins over the scenario in play too, and the record keeps the add-on the session was played with.
stay "$sim play $scratch/s.toml --sound xrsound --speed 100 --record $scratch_record"
wait_for "focus Rider-1"
tmux send-keys -t "$session" q
wait_for "recorded to $scratch_record"
cleanup
grep -q "^sound = ['\"]xrsound['\"]" "$scratch_record" || {
  echo "the record does not keep --sound xrsound" >&2; cat "$scratch_record" >&2; exit 1; }
"$sim" run "$scratch_record" --no-frames --no-wav | grep -q "connects to the sound add-on XRSound" || {
  echo "the record does not replay through XRSound" >&2; exit 1; }

# F7 saves, F8 resumes: the countdown goes on in the new session, whose host clock starts again at 0
# while the run's time goes on; the record keeps both, and its replay gives the same report.
cat > "$scratch/countdown.toml" <<'TOML'
[run]
duration = 60.0
[[vessel]]
name = "Rider-1"
dry_mass = 12000.0
propellant = 4000.0
main = { count = 2, thrust = 60000.0, isp = 3200.0 }
[[at]]
t = 0.25
key = "Inp"
[[at]]
t = 0.5
type = "4"
[[at]]
t = 0.75
key = "Nxt"
[[at]]
t = 1.0
key = "Inp"
[[at]]
t = 1.25
type = "1"
[[at]]
t = 1.5
key = "R/S"
TOML
sessions_record="$scratch/sessions.toml"
stay "$sim play $scratch/countdown.toml --speed 1 --record $sessions_record"
wait_for "scenario: key R/S"
tmux send-keys -t "$session" F7
wait_for "session saved at host clock"
tmux send-keys -t "$session" F8
wait_for "session resumed: host clock 0.00"
wait_for "(host [0-9.]*)" -E
wait_for "main = 0.00"                 # the countdown ignited in the new session and the burn is over
tmux send-keys -t "$session" q
wait_for "EXIT=0"
screen | sed -n '/^Report/,/steps to t=/p' | grep -v "steps to t=" > "$scratch/sessions-report.txt"
cleanup
grep -q "session = ['\"]resume['\"]" "$sessions_record" || {
  echo "the record does not hold the resume:" >&2; cat "$sessions_record" >&2; exit 1; }
"$sim" run "$sessions_record" --no-frames --no-wav --out "$scratch/out" > "$scratch/sessions-run.txt" || {
  echo "the recorded sessions do not replay:" >&2; cat "$scratch/sessions-run.txt" >&2; exit 1; }
sed -n '/^Report/,/steps to t=/p' "$scratch/sessions-run.txt" | grep -v "steps to t=" > "$scratch/sessions-run-report.txt"
diff "$scratch/sessions-report.txt" "$scratch/sessions-run-report.txt" || { echo "the replay differs from the session" >&2; exit 1; }
test -s "$scratch/out/saved-1.scn" && test -s "$scratch/out/saved-2.scn" || {
  echo "the replay wrote no saved-1.scn and saved-2.scn" >&2; ls -la "$scratch/out" >&2; exit 1; }

# play times its steps as run does, to the last bit. A burn lit at the 34th step of 1/60 s (0.5667 s)
# for 2 s ends 2.2e-16 s short of its plan as run computes it; play once took the step's time as the
# time after it less a step and read 0 there, so the two reports differed in the cut-off's sign.
cat > "$scratch/bits.toml" <<'TOML'
[run]
duration = 60.0
[[vessel]]
name = "Rider-1"
dry_mass = 12000.0
propellant = 4000.0
main = { count = 2, thrust = 60000.0, isp = 3200.0 }
[[at]]
t = 0.1
key = "Nxt"
[[at]]
t = 0.2
key = "Inp"
[[at]]
t = 0.3
type = "2"
[[at]]
t = 0.56
key = "R/S"
TOML
stay "$sim play $scratch/bits.toml --speed 4 --record $scratch/bits-session.toml"
wait_for "main = 0.00"
tmux send-keys -t "$session" q
wait_for "EXIT=0"
screen | sed -n '/^Report/,/steps to t=/p' | grep -v "steps to t=" > "$scratch/bits-play.txt"
cleanup
"$sim" run "$scratch/bits-session.toml" --no-frames --no-wav > "$scratch/bits-run.txt" || {
  echo "the recorded session does not replay:" >&2; cat "$scratch/bits-run.txt" >&2; exit 1; }
sed -n '/^Report/,/steps to t=/p' "$scratch/bits-run.txt" | grep -v "steps to t=" > "$scratch/bits-run-report.txt"
grep -q "lit at 0.567 s, ended at 2.567 s" "$scratch/bits-run-report.txt" || {
  echo "not the burn meant:" >&2; cat "$scratch/bits-run-report.txt" >&2; exit 1; }
diff "$scratch/bits-play.txt" "$scratch/bits-run-report.txt" || { echo "play and run time the burn differently" >&2; exit 1; }
if grep -q -- "-0\.0000" "$scratch/bits-play.txt"; then echo "a cut-off error of -0.0000 s:" >&2; cat "$scratch/bits-play.txt" >&2; exit 1; fi

# Ctrl-C, a kill and a hang-up end play as q does: the record written (through a temporary name, so
# that it is never left empty), the report printed and the terminal given back; then the shell sees
# play ended by the signal. Play once died at Ctrl-C with exit 1, no report and a record of 0 bytes.
cat > "$scratch/play.sh" <<SH
echo \$\$ > "$scratch/play.pid"
exec "$sim" play --speed 2 --record "\$1"
SH
for how in C-c TERM HUP; do
  record="$scratch/signal-$how.toml"
  # The shell around play survives the terminal's SIGINT by a trap (which play does not inherit).
  stay "trap \"echo trapped\" INT; bash $scratch/play.sh $record"
  wait_for "focus Rider-1"
  tmux send-keys -t "$session" l 5 Enter
  wait_for "\"5\" into Coast Time Value (s): taken"
  case $how in
    C-c) tmux send-keys -t "$session" C-c; code=130 ;;
    TERM) kill -TERM "$(cat "$scratch/play.pid")"; code=143 ;;
    HUP) kill -HUP "$(cat "$scratch/play.pid")"; code=129 ;;
  esac
  wait_for "EXIT=$code"
  wait_for "the session ends here"
  wait_for "recorded to $record"
  wait_for "steps to t="
  if screen | grep -q "Rider MFD V1.00"; then echo "the page is still on the screen after $how" >&2; screen >&2; exit 1; fi
  cleanup
  "$sim" run "$record" --no-frames --no-wav -q || {
    echo "the record of a session ended by $how does not replay" >&2; cat "$record" >&2; exit 1; }
  grep -q 'type = "5"' "$record" || grep -q "type = '5'" "$record" || {
    echo "the record of a session ended by $how lacks its entry" >&2; cat "$record" >&2; exit 1; }
done

# A record that cannot be written is found before the session, not after it: a folder at its name.
stay "$sim play --record $scratch"
wait_for "EXIT=3"
wait_for "cannot write the record: $scratch is a folder"
cleanup

# A terminal smaller than the page is refused, naming the size needed.
stay "$sim play" 60 20
wait_for "EXIT=2"
wait_for "play needs a terminal of at least"
cleanup

# With NO_COLOR, a dark clock shows no '@' (the face's unlit segments): it blinks dark while COAST is
# selected.
stay "NO_COLOR=1 $sim play"
wait_for "focus Rider-1"
tmux send-keys -t "$session" /
wait_for "-- *: *-- *: *--" -E
if screen | grep -q "@"; then echo "a dark clock shows @:" >&2; screen >&2; exit 1; fi
tmux send-keys -t "$session" q
wait_for "EXIT=0"
exit 0
