#!/usr/bin/env bash
# The option lists agree: for each command (rider-sim alone and each subcommand), the options its real
# --help lists, those the options table of docs/rider-sim.md gives it, and those the OPTIONS section of
# the manual page docs/rider-sim.1 gives it are the same; and every option of a command's SYNOPSIS line is
# one of its options. Short and long names count apart (-q and --quiet).
set -euo pipefail
sim=$1
docs=$2
commands="rider-sim demo run check check-events play"
work=$(mktemp -d /tmp/rider-option-lists-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "$*" >&2; status=1; }

# Each source as lines "COMMAND OPTION", sorted.

# --help: the option lines of its Options section ("  -q,--quiet  ...", "  --step FLOAT ...").
for command in $commands; do
  if [[ $command == rider-sim ]]; then "$sim" --help; else "$sim" "$command" --help; fi |
    grep -oE '^  (-[a-zA-Z],)?--[a-z][a-z-]*' | tr ',' '\n' | sed 's/^ *//' |
    sed "s/^/$command /"
done | sort -u >"$work/help"

# A list of commands as written in the docs: names separated by commas, each one a command.
expand() {
  local list=$1 option=$2 where=$3 name
  for name in $(tr ',' ' ' <<<"$list"); do
    [[ " $commands " == *" $name "* ]] || { fail "$where: $option names '$name', which is not a command"; continue; }
    echo "$name $option"
  done
}

# docs/rider-sim.md: the rows of the table under "## Options": | `-q`, `--quiet` | demo, run | ... |
awk '/^## Options$/ { on = 1; next } /^## / { on = 0 } on && /^\| `-/' "$docs/rider-sim.md" >"$work/table"
[[ -s "$work/table" ]] || fail "docs/rider-sim.md has no options table under '## Options'"
while IFS= read -r row; do
  first=$(awk -F' [|] ' '{ sub(/^[|] /, ""); print $1 }' <<<"$row")
  list=$(awk -F' [|] ' '{ print $2 }' <<<"$row")
  for option in $(grep -oE '`-{1,2}[a-zA-Z][a-z-]*' <<<"$first" | tr -d '`'); do
    expand "$list" "$option" "docs/rider-sim.md"
  done
done <"$work/table" >"$work/doc.all"
sort -u "$work/doc.all" >"$work/doc"

# The manual page's OPTIONS: ".TP", the option line (".BR \-q \", \" \-\-quiet"), then a text that begins
# with its commands: "(demo, run) ...".
awk '/^\.SH OPTIONS/ { on = 1; next } /^\.SH/ { on = 0 } on' "$docs/rider-sim.1" | sed 's/\\-/-/g' >"$work/man-options"
awk '/^\.TP/ { getline names; getline text; print names "\t" text }' "$work/man-options" >"$work/man-entries"
[[ -s "$work/man-entries" ]] || fail "docs/rider-sim.1 has no entries under .SH OPTIONS"
while IFS=$'\t' read -r names text; do
  list=$(sed -nE 's/^\(([^)]*)\).*/\1/p' <<<"$text")
  options=$(grep -oE '(^|[ "])-{1,2}[a-zA-Z][a-z-]*' <<<"${names#.* }" | tr -d ' "')
  [[ -n "$list" ]] || { fail "docs/rider-sim.1: $options does not say which commands it belongs to: $text"; continue; }
  for option in $options; do expand "$list" "$option" "docs/rider-sim.1"; done
done <"$work/man-entries" >"$work/man.all"
sort -u "$work/man.all" >"$work/man"

compare() {
  local a=$1 b=$2 command option
  while read -r command option; do
    fail "$option of '$command' is in ${labels[$a]}, not in ${labels[$b]}"
  done < <(comm -23 "$work/$a" "$work/$b")
}
declare -A labels=([help]="its --help" [doc]="docs/rider-sim.md" [man]="the manual page's OPTIONS")
for pair in "help doc" "doc help" "help man" "man help"; do compare $pair; done

# The SYNOPSIS: ".B rider-sim [COMMAND]" and its option lines up to the next ".br".
awk '/^\.SH SYNOPSIS/ { on = 1; next } /^\.SH/ { on = 0 } on' "$docs/rider-sim.1" | sed 's/\\-/-/g' |
  awk '/^\.B rider-sim/ { command = ($3 == "" ? "rider-sim" : $3); next }
       /^\.br/ { command = ""; next }
       command != "" { n = split($0, w, /[ \[\]"]+/); for (i = 1; i <= n; ++i) if (w[i] ~ /^--?[a-zA-Z]/) print command, w[i] }' |
  sort -u >"$work/synopsis"
while read -r command option; do
  fail "the manual page's SYNOPSIS gives '$command' $option, which its --help does not list"
done < <(comm -23 "$work/synopsis" "$work/help")

exit $status
