#!/usr/bin/env bash
# Makes the project's own cue sounds, once: a spoken countdown "ten" ... "one" and the abort
# sound, mono 16-bit 22050 Hz, trimmed of silence so each fits its window of the events file. The WAVs
# are committed; run this only to change them. Needs espeak-ng and sox.
set -euo pipefail
cd "$(dirname "$0")/Sound/Rozez_UZA"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

speak() {   # speak NAME TEXT
  espeak-ng -v en-us -s 190 -a 160 -w "$tmp/$1.raw.wav" "$2"
  sox "$tmp/$1.raw.wav" -r 22050 -c 1 -b 16 "$1.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
}

words=(zero one two three four five six seven eight nine ten)
for n in 10 9 8 7 6 5 4 3 2 1; do
  speak "${words[$n]}" "${words[$n]}"
done

# Abort: two falling tones, then the word.
sox -n -r 22050 -c 1 -b 16 "$tmp/tone.wav" synth 0.18 square 880 synth 0.18 square 660 gain -12
espeak-ng -v en-us -s 170 -a 170 -w "$tmp/word.raw.wav" "abort"
sox "$tmp/word.raw.wav" -r 22050 -c 1 -b 16 "$tmp/word.wav" silence 1 0.01 0.5%
sox "$tmp/tone.wav" "$tmp/tone.wav" "$tmp/word.wav" -r 22050 -c 1 -b 16 Abort.WAV
