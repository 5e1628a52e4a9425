#!/usr/bin/env bash
# The module's floors and its one door, read from its sources: includes run one way (shell -> ui -> core
# -> host), and no file outside module/host/ calls the host or a host member of VESSEL or MFD (the
# display class's own overrides aside). Usage: module_floors_test.sh MODULE_DIR
set -uo pipefail
module=$1
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# floor, and the floors it must not include
while read -r floor above; do
  for up in $above; do
    hits=$(grep -rn --include='*.h' --include='*.cpp' -E "#include \"$up/" "$module/$floor" 2>/dev/null)
    [[ -z "$hits" ]] || fail "module/$floor includes module/$up:"$'\n'"$hits"
  done
done <<'FLOORS'
host core ui shell
core ui shell
ui shell
FLOORS

calls='\boapi[A-Z][A-Za-z_]*\(|\bInitLib\(|\bDate2Int\(|(->|\.)(GetName|GetGroupThrusterCount|GetGroupThruster|SetThrusterLevel|GetThrusterLevel|GetThrusterMax|GetThrusterIsp|GetPropellantEfficiency|Title|InvalidateDisplay)\('
hits=$(grep -rn --include='*.h' --include='*.cpp' -E "$calls" "$module/shell" "$module/ui" "$module/core" | grep -v '^[^:]*:[0-9]*: *//')
[[ -z "$hits" ]] || fail "host calls outside module/host:"$'\n'"$hits"

door=$(grep -rln --include='*.h' --include='*.cpp' -E "$calls" "$module/host" | grep -v -E '/(host_calls\.h|orbiter_api\.h)$')
[[ -z "$door" ]] || fail "host calls in module/host outside host_calls.h: $door"

[[ $status -eq 0 ]] && echo "module floors and door: ok"
exit $status
