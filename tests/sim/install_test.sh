#!/usr/bin/env bash
# The install tree: every picture and page the installed README (and the pilot's manual) links to is
# installed beside it, the manual page
# is installed and reads without warnings, and each command's --help shows an example.
set -euo pipefail
build=$1
sim=$2
prefix=$(mktemp -d /tmp/rider-install-test-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
doc="$prefix/share/doc/rider-mfd"
status=0
# Every local link of each installed Markdown file leads to an installed file.
while IFS= read -r md; do
  for link in $(grep -o '](docs/[^)]*)\|](RiderMFD/[^)]*)' "$md" | sed 's/^](//; s/)$//'); do
    [[ -f "$(dirname "$md")/$link" ]] || { echo "the installed ${md#$prefix/} links to $link, which is not installed" >&2; status=1; }
  done
done < <(find "$doc" -name '*.md')
page="$prefix/share/man/man1/rider-sim.1"
[[ -f "$page" ]] || { echo "no manual page at $page" >&2; exit 1; }
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$page" 2>&1 || true)
  [[ -z "$warnings" ]] || { echo "the manual page has warnings: $warnings" >&2; status=1; }
fi
for command in demo run check check-events play; do
  "$sim" "$command" --help | grep -q "^Example:" || { echo "rider-sim $command --help shows no example" >&2; status=1; }
done
exit $status
