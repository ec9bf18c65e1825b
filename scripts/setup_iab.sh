#!/usr/bin/env bash
# Fetches IAB's own decoders, which the consent tests check every string the kit writes with:
# @iabtcf/core (TC strings) and @iabgpp/cmpapi (GPP strings), pinned and checked by SHA-256,
# into build/deps/iab/node_modules for node. Prints that folder.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v node >/dev/null && command -v npm >/dev/null || {
  echo "setup_iab: node and npm are needed (scripts/setup_web.sh installs them)" >&2
  exit 1
}

dest=build/deps/iab/node_modules
packages=(
  "@iabtcf/core@1.5.6 e5cc763025dee03d20506b4584aeaa8fe36604bec671429bed1d12aacf14e40e"
  "@iabgpp/cmpapi@3.2.0 974918590d990314323b6ac1cb4870b628f2ec23837a57c8e0fd312bc9fa47e1"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "${packages[@]}"; do
  read -r package sha256 <<<"$entry"
  name=${package%@*}
  [ -f "$dest/$name/.sha256" ] && [ "$(cat "$dest/$name/.sha256")" = "$sha256" ] && continue
  echo "setup_iab: fetching $package" >&2
  rm -rf "$work"/*
  (cd "$work" && npm pack --silent "$package" >/dev/null)
  tarball=$(ls "$work"/*.tgz)
  if ! echo "$sha256  $tarball" | sha256sum --check --status; then
    echo "setup_iab: $package does not have the SHA-256 it should ($sha256); not used" >&2
    exit 1
  fi
  tar -xzf "$tarball" -C "$work"
  rm -rf "${dest:?}/$name"
  mkdir -p "$(dirname "$dest/$name")"
  mv "$work/package" "$dest/$name"
  echo "$sha256" >"$dest/$name/.sha256"
done
echo "$dest"
