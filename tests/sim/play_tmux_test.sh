#!/usr/bin/env bash
# rider-sim play in a real terminal: a detached tmux session, keys sent with send-keys, the screen read
# back with capture-pane. Waits poll the screen; they bound how long a broken build can hang, they do
# not measure anything.
set -euo pipefail
sim=$1
session="rider-play-$$"
export TERM=xterm-256color
cleanup() { tmux kill-session -t "$session" 2>/dev/null || true; }
trap cleanup EXIT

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
for _ in $(seq 1 50); do
  tmux has-session -t "$session" 2>/dev/null || exit 0
  sleep 0.1
done
echo "play did not quit" >&2
exit 1
