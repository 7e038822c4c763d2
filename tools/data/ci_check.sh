#!/usr/bin/env bash
# CI: builds the data from a subset of the headwords into a temporary
# directory and checks that the files load and hold what the tables say.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bash tools/data/build.sh --limit "${1:-300}" --out "$tmp/data" --work "$tmp/work"
build/tools/data/build_data --verify "$tmp/data" --tables "$tmp/work"
