#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing. As root: one apt-get update,
# then apt-get install. Otherwise it prints the exact lines to run and fails.
# Usage: scripts/deps.sh [--with-recommends] [extra-package ...]
#   --with-recommends: install what the packages recommend too (wine needs its fonts and libraries)
# A package of another architecture (wine32:i386, for 32-bit Windows programs) needs that architecture
# in dpkg before the update; the script adds it when it is missing.
set -euo pipefail

recommends=--no-install-recommends
if [[ "${1:-}" == --with-recommends ]]; then
  recommends=
  shift
fi

packages=(
  cmake ninja-build g++ pkg-config
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dseg fonts-dejavu-core
  libsndfile1-dev libncurses-dev ncurses-term
  libgtest-dev libgmock-dev libbenchmark-dev
  libtomlplusplus-dev libcli11-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

# The foreign architectures the missing packages need, and dpkg does not know yet.
architectures=()
for p in "${missing[@]}"; do
  [[ "$p" == *:* ]] || continue
  arch=${p##*:}
  [[ "$arch" == "$(dpkg --print-architecture)" ]] && continue
  dpkg --print-foreign-architectures | grep -qx "$arch" && continue
  [[ " ${architectures[*]} " == *" $arch "* ]] || architectures+=("$arch")
done

line="apt-get install -y${recommends:+ $recommends} ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages. Install them with:" >&2
  for arch in "${architectures[@]}"; do echo "  sudo dpkg --add-architecture $arch" >&2; done
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
for arch in "${architectures[@]}"; do dpkg --add-architecture "$arch"; done
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
