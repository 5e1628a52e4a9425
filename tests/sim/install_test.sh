#!/usr/bin/env bash
# The install tree: every Markdown page of docs/ is installed beside the README; every relative link of
# each installed Markdown file (a page, a picture, ](docs/x.md), ](x.md), ](../README.md), with or
# without #anchor, and ](#anchor) within the page) leads to an installed file, and its anchor to a
# heading of that file; the manual page is installed and reads without warnings; the sound add-ons are
# installed and load; and each command's --help shows an example.
set -euo pipefail
build=$1
sim=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(mktemp -d /tmp/rider-install-test-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
doc="$prefix/share/doc/rider-mfd"
status=0
fail() { echo "$*" >&2; status=1; }

# The text of a Markdown file outside its fenced code blocks, where a '#' line is no heading and a
# ](...) no link.
prose() { awk '/^[[:space:]]*```/ { fenced = !fenced; next } !fenced' "$1"; }

# The anchors of a file's headings, as GitHub makes them: lower case, punctuation dropped but for
# '-' and '_', each blank a '-'.
anchors() {
  prose "$1" | grep -E '^#{1,6}[[:space:]]' | sed -E 's/^#+[[:space:]]+//; s/[[:space:]]+$//' |
    tr '[:upper:]' '[:lower:]' | sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

[[ -f "$doc/README.md" ]] || fail "the README is not installed in ${doc#$prefix/}"
for file in "$source_dir"/scenarios/*; do
  [[ -f "$prefix/share/rider-mfd/scenarios/$(basename "$file")" ]] || fail "scenarios/$(basename "$file") is not installed"
done
for page in "$source_dir"/docs/*.md; do
  [[ -f "$doc/docs/$(basename "$page")" ]] || fail "docs/$(basename "$page") is not installed"
done

while IFS= read -r md; do
  shown=${md#$doc/}
  while IFS= read -r link; do
    [[ -n "$link" ]] || continue
    case "$link" in *://* | mailto:*) continue ;; esac
    path=${link%%#*}
    anchor=""
    [[ "$link" == *"#"* ]] && anchor=${link#*#}
    if [[ -z "$path" ]]; then
      target=$md
    else
      target="$(dirname "$md")/$path"
      [[ -f "$target" ]] || { fail "the installed $shown links to $link, which is not installed"; continue; }
    fi
    if [[ -n "$anchor" ]] && ! anchors "$target" | grep -qxF -- "$anchor"; then
      fail "the installed $shown links to $link, whose page has no heading #$anchor"
    fi
  done < <(prose "$md" | grep -o '](\([^)]*\))' | sed 's/^](//; s/)$//')
done < <(find "$doc" -name '*.md')

page="$prefix/share/man/man1/rider-sim.1"
[[ -f "$page" ]] || { echo "no manual page at $page" >&2; exit 1; }
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$page" 2>&1 || true)
  [[ -z "$warnings" ]] || fail "the manual page has warnings: $warnings"
fi
# The sound add-on stand-ins beside each other in Modules/, and the installed rider-sim loads both.
for addon in OrbiterSound XRSound; do
  [[ -f "$prefix/Modules/$addon.so" ]] || fail "Modules/$addon.so is not installed"
done
"$prefix/bin/rider-sim" demo --sound both --no-frames --no-wav -q ||
  fail "the installed rider-sim does not fly the demo with both sound add-ons"

for command in demo run check check-events play; do
  "$sim" "$command" --help | grep -q "^Example:" || fail "rider-sim $command --help shows no example"
done
exit $status
